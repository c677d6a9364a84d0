#!/usr/bin/python3
# Prints the applications menu as the desktop's own menu library builds it from the XDG folders
# of the environment: a line for each entry, "Menu/Submenu/Name", and one for each submenu,
# "Menu/Submenu/ icon".
import gi

gi.require_version("GMenu", "3.0")
from gi.repository import GMenu  # noqa: E402


def show(directory, path):
    items = directory.iter()
    while True:
        kind = items.next()
        if kind == GMenu.TreeItemType.INVALID:
            return
        if kind == GMenu.TreeItemType.DIRECTORY:
            submenu = items.get_directory()
            inner = path + submenu.get_name() + "/"
            icon = submenu.get_icon()
            print(inner + (" " + icon.to_string() if icon else ""))
            show(submenu, inner)
        elif kind == GMenu.TreeItemType.ENTRY:
            print(path + items.get_entry().get_app_info().get_name())


tree = GMenu.Tree.new("applications.menu", GMenu.TreeFlags.NONE)
tree.load_sync()
show(tree.get_root_directory(), "")
