#pragma once

#include <optional>
#include <system_error>

#include <QString>

namespace lumipane {

class Prompts;
class Options;

// File-system steps of the file operations, on names as the program carries them
// (native_names.h). Each gives the system's error of a refusal, or no error. None of them loses
// data when it fails: a target is only replaced once its new content is complete on disk. A
// source that is not a regular file (a named pipe, a device) is refused, never read.
std::error_code removePictureFile(const QString &path);
// Moves a file into the user's freedesktop trash (with its info file, so it can be put back);
// the reason as text when it cannot.
std::optional<QString> movePictureToTrash(const QString &path);
// Replaces an existing target. The copy is written to an unnamed file in the target's folder
// and takes the target's name only when complete, so a failure or a kill leaves nothing behind,
// and any name the file system takes works. Copying a file onto itself is refused.
std::error_code copyFileReplacing(const QString &source, const QString &target);
// Replaces an existing target: by a rename on one file system; across file systems by a
// complete copy as above, then the source is removed. If the source cannot be removed, a copy
// that replaced nothing is taken back.
std::error_code moveFileReplacing(const QString &source, const QString &target);
// Both names lead to one file: the same absolute path, or the same file on disk.
bool sameFile(const QString &a, const QString &b);
// The system's own text for an error, at most 299 characters.
QString systemErrorText(std::error_code error);

// Delete, copy and move of one picture file with the confirmations of the settings; each
// reports whether it ran (false when the user declined before anything was attempted).
class PictureFileOperations
{
public:
    // The save dialogs of copy and move open in lastTargetFolder with the file's own name filled
    // in (in the file's folder while it is empty) and keep the folder chosen there.
    PictureFileOperations(Prompts &prompts, const Options &options, QString &lastTargetFolder);

    bool deletePictureFile(const QString &source);
    bool copyPictureFile(const QString &source, bool ask);
    bool movePictureFile(const QString &source, bool ask);
    // Shows the text of the last refused file-system step in the error box.
    void showLastSystemError();

private:
    bool failed(std::error_code error);

    Prompts &m_prompts;
    const Options &m_options;
    QString &m_lastTargetFolder;
    std::error_code m_lastError;
};

} // namespace lumipane
