/*
 * Builds the four-page options dialog and carries values between its controls and the shared
 * Options object. Each showing that the program starts loads the controls from Options; from then
 * on edits live in the widgets alone, and confirm writes them back, while Cancel or Escape leaves
 * Options untouched. Both directions pass through an OptionsFormState: readControls takes a
 * snapshot of the widgets, the free functions fillFromSettings and storeToSettings translate
 * between it and Options, and writeControls puts it back. The page builders create the widgets
 * that these methods dereference, so the constructor has to run them all first.
 */
#include "viewer/settings/options_dialog.h"

#include <initializer_list>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/widgets/flat_button.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_preview.h"
#include "viewer/settings/color_sample_label.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_form.h"

namespace lumipane {

namespace {

// Creates a widget without a parent unless args supply one. The caller has to hand it to a layout,
// tab widget or other parent, which then owns and deletes it.
template <typename Widget, typename... Args> Widget *named(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Comes back unconnected; the caller attaches the colour handler and places the button.
QPushButton *ellipsisButton(const char *name)
{
    auto *button = named<QPushButton>(name, QStringLiteral("..."));
    button->setFixedWidth(32);
    return button;
}

QLabel *wrapped(const char *name, const QString &text)
{
    auto *label = named<QLabel>(name, text);
    label->setWordWrap(true);
    return label;
}

// The position in the list is the value, counted from 0, and -1 means that no radio is checked.
// For the four default-tab radios a checked BMPs button gives 2. Lists passed here must have the
// same order as those passed to selectIndex, or a choice would come back as a different one.
int selectedIndex(std::initializer_list<QRadioButton *> radios)
{
    int index = 0;
    for (QRadioButton *radio : radios) {
        if (radio->isChecked())
            return index;
        ++index;
    }
    return -1;
}

// Index -1 clears the group, which exclusive radios do not allow on their own.
void selectIndex(std::initializer_list<QRadioButton *> radios, int index)
{
    int i = 0;
    for (QRadioButton *radio : radios) {
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is lifted
        // while the state is set. With index 2 of four, the radios get false, false, true, false;
        // with -1 they all get false.
        radio->setAutoExclusive(false);
        radio->setChecked(i++ == index);
        // Restored so that a later click by the user unchecks the other radios again.
        radio->setAutoExclusive(true);
    }
}

} // namespace

// Keeps references to options and prompts, so both must outlive the dialog. The controls hold
// placeholder states after construction; the values from Options arrive in showEvent.
OptionsDialog::OptionsDialog(Options &options, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("Options"));
    // CustomizeWindowHint turns off the default title bar hints, so just the title and the close
    // button are asked for.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_okButton = makeFlatButton("okButton", QStringLiteral("&OK   "),
        themedIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    m_cancelButton = makeFlatButton("cancelButton", QStringLiteral("&Cancel "),
        themedIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));

    m_pages = named<QTabWidget>("pages");
    // The order of these calls fixes the page numbers. showEvent opens page 0, so a page put
    // before this one would become the first one shown.
    m_pages->addTab(makeColorsPage(), QStringLiteral("Colo&rs"));
    m_pages->addTab(makeGeneralPage(), QStringLiteral("Ge&neral"));
    m_pages->addTab(makeDisplayPage(), QStringLiteral("&Display"));
    m_pages->addTab(makeThumbnailPage(), QStringLiteral("Th&umbnail"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // Ties the window to its size hint: the user cannot resize it, and it follows the layout if
    // the contents need more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectReported(m_prompts, m_okButton, &QToolButton::clicked, this, &OptionsDialog::confirm);
    connectReported(m_prompts, m_cancelButton, &QToolButton::clicked, this, &OptionsDialog::reject);
    // OK and Cancel are tool buttons, which QDialog cannot use as its default button, so the keys
    // are wired separately. They take the same two routes as the buttons: Enter stores the values
    // and Escape drops them.
    installEnterAndEscape(
        this, [this] { confirm(); }, [this] { reject(); });
}

QWidget *OptionsDialog::makeColorsPage()
{
    // A sample with its "..." button; the first two samples also choose text or background.
    auto sampleGroup = [this](const char *name, const QString &title, ColorSampleLabel *sample,
                           const char *buttonName, void (OptionsDialog::*choose)(),
                           QRadioButton *text = nullptr, QRadioButton *back = nullptr) {
        // The group box becomes the parent of the sample, the radios and the button once the grid
        // holds them. That also keeps the Text and Background radios of one group exclusive among
        // themselves, apart from those of the other group.
        auto *group = named<QGroupBox>(name, title);
        QPushButton *button = ellipsisButton(buttonName);
        connectReported(m_prompts, button, &QPushButton::clicked, this, choose);
        auto *grid = new QGridLayout(group);
        grid->addWidget(sample, 0, 0, 1, 3);
        // Pass text and back together or not at all, since back is used without a check of its
        // own. Without them the button still sits in row 1, column 2, so the four groups line up.
        if (text) {
            // This choice is not part of OptionsFormState, so reloading the settings does not
            // reset it: it stays where the user left it for as long as the dialog object exists.
            text->setChecked(true);
            grid->addWidget(text, 1, 0);
            grid->addWidget(back, 1, 1);
        }
        grid->addWidget(button, 1, 2, Qt::AlignRight);
        sample->setMinimumWidth(200);
        return group;
    };
    // One sample carries two settings here, the text colour as its font colour and the background
    // as its back colour. The radios decide which of the two the "..." button changes.
    m_directorySample
        = named<ColorSampleLabel>("directorySample", QStringLiteral("Directory Text"));
    m_directoryTextChoice = named<QRadioButton>("directoryTextChoice", QStringLiteral("Text"));
    m_directoryBackChoice
        = named<QRadioButton>("directoryBackChoice", QStringLiteral("Background"));
    QGroupBox *directory = sampleGroup("directoryGroup", QStringLiteral("Directory"),
        m_directorySample, "chooseDirectoryColorButton", &OptionsDialog::chooseDirectoryColor,
        m_directoryTextChoice, m_directoryBackChoice);
    m_fileSample = named<ColorSampleLabel>("fileSample", QStringLiteral("Files Text"));
    m_fileTextChoice = named<QRadioButton>("fileTextChoice", QStringLiteral("Text"));
    m_fileBackChoice = named<QRadioButton>("fileBackChoice", QStringLiteral("Background"));
    QGroupBox *files
        = sampleGroup("filesGroup", QStringLiteral("Files"), m_fileSample, "chooseFileColorButton",
            &OptionsDialog::chooseFileColor, m_fileTextChoice, m_fileBackChoice);
    // No radios are passed for this group and the next, as just the back colour of these samples
    // is read into the form.
    m_thumbnailAreaSample = named<ColorSampleLabel>(
        "thumbnailAreaSample", QStringLiteral("Thumbnail View Background"));
    QGroupBox *thumbnailArea
        = sampleGroup("thumbnailAreaGroup", QStringLiteral("Thumbnail View"), m_thumbnailAreaSample,
            "chooseThumbnailAreaColorButton", &OptionsDialog::chooseThumbnailAreaColor);
    m_pictureAreaSample
        = named<ColorSampleLabel>("pictureAreaSample", QStringLiteral("Picture View Background"));
    QGroupBox *pictureArea
        = sampleGroup("pictureAreaGroup", QStringLiteral("Picture View"), m_pictureAreaSample,
            "choosePictureAreaColorButton", &OptionsDialog::choosePictureAreaColor);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(directory, 0, 0);
    grid->addWidget(files, 0, 1);
    grid->addWidget(thumbnailArea, 1, 0);
    grid->addWidget(pictureArea, 1, 1);
    // The empty row 2 takes the spare height, which keeps the groups at the top when another page
    // is taller.
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *OptionsDialog::makeGeneralPage()
{
    auto *startupGroup = named<QGroupBox>("startupGroup", QStringLiteral("Startup"));
    m_splashScreenBox = named<QCheckBox>("splashScreenBox", QStringLiteral("&Show Splashscreen"));
    auto *defaultTabCaption = named<QLabel>(
        "defaultTabCaption", QStringLiteral("Highlight the following tab by default:"));
    m_defaultTabGifs = named<QRadioButton>("defaultTabGifs", QStringLiteral("&GIFs"));
    m_defaultTabJpgs = named<QRadioButton>("defaultTabJpgs", QStringLiteral("&JPGs"));
    m_defaultTabBmps = named<QRadioButton>("defaultTabBmps", QStringLiteral("&BMPs"));
    m_defaultTabAll = named<QRadioButton>("defaultTabAll", QStringLiteral("&ALL"));
    // A starting state that lasts until writeControls sets the radio for the stored tab, or clears
    // all four for index -1.
    m_defaultTabGifs->setChecked(true);
    m_rememberLastPathBox
        = named<QCheckBox>("rememberLastPathBox", QStringLiteral("&Remember Last Visited Path"));
    auto *tabs = new QHBoxLayout;
    // Adding the row to the startup layout below makes startupGroup the parent of these radios,
    // and a common parent is what makes them exclude one another.
    for (QRadioButton *radio :
        { m_defaultTabGifs, m_defaultTabJpgs, m_defaultTabBmps, m_defaultTabAll })
        tabs->addWidget(radio);
    tabs->addStretch();
    auto *startup = new QVBoxLayout(startupGroup);
    startup->addWidget(m_splashScreenBox);
    startup->addWidget(defaultTabCaption);
    startup->addLayout(tabs);
    startup->addWidget(m_rememberLastPathBox);

    auto *otherGroup = named<QGroupBox>("otherGroup", QStringLiteral("Other"));
    m_confirmDeleteBox = named<QCheckBox>(
        "confirmDeleteBox", QStringLiteral("When &deleting files ask for confirmation"));
    m_confirmCopyBox = named<QCheckBox>("confirmCopyBox",
        QStringLiteral("When &copying ask for confirmation before overwriting an existing file"));
    m_confirmMoveBox = named<QCheckBox>("confirmMoveBox",
        QStringLiteral("When &moving a file ask for confirmation before overwriting a file"));
    m_deleteToTrashBox = named<QCheckBox>(
        "deleteToTrashBox", QStringLiteral("Move deleted pictures to the &trash"));
    m_fitLargePicturesBox = named<QCheckBox>(
        "fitLargePicturesBox", QStringLiteral("Fit large pictures in the window"));
    auto *other = new QVBoxLayout(otherGroup);
    // This list sets the order on screen and nothing else. readControls and writeControls reach
    // the boxes by member, so it can be rearranged freely, unlike the radio lists.
    for (QCheckBox *box : { m_confirmDeleteBox, m_deleteToTrashBox, m_confirmCopyBox,
             m_confirmMoveBox, m_fitLargePicturesBox })
        other->addWidget(box);

    auto *exitGroup = named<QGroupBox>("exitGroup", QStringLiteral("Exit"));
    m_confirmExitBox
        = named<QCheckBox>("confirmExitBox", QStringLiteral("On E&xit Ask For Confirmation"));
    (new QVBoxLayout(exitGroup))->addWidget(m_confirmExitBox);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(startupGroup);
    layout->addWidget(otherGroup);
    layout->addWidget(exitGroup);
    layout->addStretch();
    return page;
}

QWidget *OptionsDialog::makeDisplayPage()
{
    // Gives each set of corner radios a group box of its own. Under one shared parent the two sets
    // would exclude each other, and picking a corner for the stats would clear the one for the
    // arrows.
    auto cornerGroup
        = [](const char *name, const QString &title, std::initializer_list<QRadioButton *> radios) {
              auto *group = named<QGroupBox>(name, title);
              auto *grid = new QGridLayout(group);
              int i = 0;
              for (QRadioButton *radio : radios) {
                  // Fills a grid of two columns row by row, so the place on screen matches the
                  // wording of the button: index 1 goes to row 0, column 1 (top right), and index
                  // 2 to row 1, column 0 (bottom left).
                  grid->addWidget(radio, i / 2, i % 2);
                  ++i;
              }
              return group;
          };
    QLabel *displayNote = wrapped(
        "displayNote", QStringLiteral("Display screen is the one that shows you the slideshow."));
    m_navArrowTopLeft = named<QRadioButton>("navArrowTopLeft", QStringLiteral("&Top, Left"));
    m_navArrowTopRight = named<QRadioButton>("navArrowTopRight", QStringLiteral("T&op, Right"));
    m_navArrowBottomLeft
        = named<QRadioButton>("navArrowBottomLeft", QStringLiteral("Botto&m, Left"));
    m_navArrowBottomRight
        = named<QRadioButton>("navArrowBottomRight", QStringLiteral("Bottom, R&ight"));
    // Keep this order the same as in readControls and writeControls: top left 0, top right 1,
    // bottom left 2, bottom right 3. Here it decides the place on screen, there it decides the
    // value.
    QGroupBox *navArrows = cornerGroup("navArrowGroup", QStringLiteral("Navigational Arrows"),
        { m_navArrowTopLeft, m_navArrowTopRight, m_navArrowBottomLeft, m_navArrowBottomRight });
    m_statsTopLeft = named<QRadioButton>("statsTopLeft", QStringLiteral("To&p, Left"));
    m_statsTopRight = named<QRadioButton>("statsTopRight", QStringLiteral("Top, Rig&ht"));
    m_statsBottomLeft = named<QRadioButton>("statsBottomLeft", QStringLiteral("Bottom, L&eft"));
    m_statsBottomRight = named<QRadioButton>("statsBottomRight", QStringLiteral("Bottom, Right"));
    QGroupBox *stats = cornerGroup("statsGroup", QStringLiteral("Stats"),
        { m_statsTopLeft, m_statsTopRight, m_statsBottomLeft, m_statsBottomRight });
    QLabel *statsNote = wrapped("statsNote",
        QStringLiteral("This shows filename, total number of files and the current file number"));

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(displayNote);
    layout->addWidget(navArrows);
    layout->addWidget(stats);
    layout->addWidget(statsNote);
    layout->addStretch();
    return page;
}

QWidget *OptionsDialog::makeThumbnailPage()
{
    auto *sizeGroup = named<QGroupBox>("sizeGroup", QStringLiteral("Size"));
    auto *heightCaption = named<QLabel>("thumbHeightCaption", QStringLiteral("Height: "));
    m_thumbHeightEdit = named<QLineEdit>("thumbHeightEdit");
    auto *widthCaption = named<QLabel>("thumbWidthCaption", QStringLiteral("Width: "));
    m_thumbWidthEdit = named<QLineEdit>("thumbWidthEdit");
    // A plain label. The edits have no validator on this page, and their text travels as typed in
    // OptionsFormState to the free function storeToSettings.
    auto *rangeNote = named<QLabel>("sizeRangeNote", QStringLiteral("Range: [20..200]"));
    for (QLineEdit *edit : { m_thumbHeightEdit, m_thumbWidthEdit }) {
        edit->setFrame(false);
        edit->setFixedWidth(60);
    }
    auto *size = new QGridLayout(sizeGroup);
    size->addWidget(heightCaption, 0, 0);
    size->addWidget(m_thumbHeightEdit, 0, 1);
    size->addWidget(widthCaption, 1, 0);
    size->addWidget(m_thumbWidthEdit, 1, 1);
    size->addWidget(rangeNote, 2, 0, 1, 2);
    // Column 2 holds nothing and takes the spare width, so the edits stay next to their captions.
    size->setColumnStretch(2, 1);

    auto *tileOptionsGroup = named<QGroupBox>("tileOptionsGroup", QStringLiteral("Options"));
    m_hotTrackBox = named<QCheckBox>("hotTrackBox", QStringLiteral("&Hot Tracks"));
    QLabel *hotTrackNote = wrapped("hotTrackNote",
        QStringLiteral("Hot tracking is a visual notification of the mouse being over a control"));
    m_flatTilesBox
        = named<QCheckBox>("flatTilesBox", QStringLiteral("&Flat Thumbnails (Like MSIE)"));
    auto *tileOptions = new QVBoxLayout(tileOptionsGroup);
    tileOptions->addWidget(m_hotTrackBox);
    tileOptions->addWidget(hotTrackNote);
    tileOptions->addWidget(m_flatTilesBox);

    auto *tileColorsGroup = named<QGroupBox>("tileColorsGroup", QStringLiteral("Colors"));
    m_tileColorSample
        = named<ColorSampleLabel>("tileColorSample", QStringLiteral("Thumbnail Color"));
    QPushButton *chooseTileColorButton = ellipsisButton("chooseTileColorButton");
    m_tileHighlightSample = named<ColorSampleLabel>(
        "tileHighlightSample", QStringLiteral("Thumbnail Highlight Color"));
    QPushButton *chooseTileHighlightButton = ellipsisButton("chooseTileHighlightButton");
    QLabel *highlightNote = wrapped("highlightNote",
        QStringLiteral("Highlight colors only work when hottracking is turned on."));
    auto *resetButton = named<QPushButton>(
        "resetTileColorsButton", QStringLiteral("Reset to Current Window Color"));
    // These handlers change the samples alone. As with the colours page, nothing reaches Options
    // before the dialog is confirmed.
    connectReported(m_prompts, chooseTileColorButton, &QPushButton::clicked, this,
        &OptionsDialog::chooseTileColor);
    connectReported(m_prompts, chooseTileHighlightButton, &QPushButton::clicked, this,
        &OptionsDialog::chooseTileHighlightColor);
    connectReported(
        m_prompts, resetButton, &QPushButton::clicked, this, &OptionsDialog::resetTileColors);
    auto *tileColors = new QGridLayout(tileColorsGroup);
    tileColors->addWidget(m_tileColorSample, 0, 0);
    tileColors->addWidget(chooseTileColorButton, 0, 1);
    tileColors->addWidget(m_tileHighlightSample, 1, 0);
    tileColors->addWidget(chooseTileHighlightButton, 1, 1);
    tileColors->addWidget(highlightNote, 2, 0, 1, 2);
    tileColors->addWidget(resetButton, 3, 0, 1, 2);

    auto *deletingGroup
        = named<QGroupBox>("deletingTilesGroup", QStringLiteral("Deleting Thumbnails"));
    m_confirmNewViewBox
        = named<QCheckBox>("confirmNewViewBox", QStringLiteral("Ask for confirmation"));
    QLabel *newViewNote = wrapped("newViewNote",
        QStringLiteral("If you choose this, when you delete a file, you will be asked "
                       "for confirmation for a new view. If you unselect this options, "
                       "the view will be cleared every time you delete a file from the "
                       "thumbnail view."));
    auto *deleting = new QVBoxLayout(deletingGroup);
    deleting->addWidget(m_confirmNewViewBox);
    deleting->addWidget(newViewNote);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(sizeGroup, 0, 0);
    grid->addWidget(tileOptionsGroup, 0, 1);
    grid->addWidget(tileColorsGroup, 1, 0);
    grid->addWidget(deletingGroup, 1, 1);
    // Equal stretch on both columns shares the spare width evenly between the left and right
    // groups.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// Takes a complete snapshot without changing a widget. A new option needs a line here and its
// counterpart in writeControls: if it is missing here, the form carries the default of its field
// and the user's edit is lost; if it is missing there, the control never shows the stored value.
OptionsFormState OptionsDialog::readControls() const
{
    OptionsFormState form;
    form.directoryBackColor = m_directorySample->backColor();
    form.directoryTextColor = m_directorySample->fontColor();
    form.fileBackColor = m_fileSample->backColor();
    form.fileTextColor = m_fileSample->fontColor();
    form.thumbnailAreaColor = m_thumbnailAreaSample->backColor();
    form.pictureAreaColor = m_pictureAreaSample->backColor();
    form.thumbColor = m_tileColorSample->backColor();
    form.thumbHighlightColor = m_tileHighlightSample->backColor();
    form.splashScreen = m_splashScreenBox->isChecked();
    // May be -1 when the radios were cleared, and the same holds for the two corners below. Code
    // that uses the form has to expect that besides 0 to 3.
    form.defaultTab
        = selectedIndex({ m_defaultTabGifs, m_defaultTabJpgs, m_defaultTabBmps, m_defaultTabAll });
    form.rememberLastPath = m_rememberLastPathBox->isChecked();
    form.confirmExit = m_confirmExitBox->isChecked();
    form.navArrowCorner = selectedIndex(
        { m_navArrowTopLeft, m_navArrowTopRight, m_navArrowBottomLeft, m_navArrowBottomRight });
    form.statsCorner
        = selectedIndex({ m_statsTopLeft, m_statsTopRight, m_statsBottomLeft, m_statsBottomRight });
    form.thumbHeightText = m_thumbHeightEdit->text();
    form.thumbWidthText = m_thumbWidthEdit->text();
    form.thumbHotTrack = m_hotTrackBox->isChecked();
    form.thumbFlat = m_flatTilesBox->isChecked();
    form.confirmNewView = m_confirmNewViewBox->isChecked();
    form.confirmDelete = m_confirmDeleteBox->isChecked();
    form.deleteToTrash = m_deleteToTrashBox->isChecked();
    form.fitLargePictures = m_fitLargePicturesBox->isChecked();
    form.confirmCopyOverwrite = m_confirmCopyBox->isChecked();
    form.confirmMoveOverwrite = m_confirmMoveBox->isChecked();
    return form;
}

// The counterpart of readControls, with the radios listed in the same order. The buttons of this
// dialog are connected through clicked, which setChecked does not emit, so filling the controls
// starts none of the handlers.
void OptionsDialog::writeControls(const OptionsFormState &form)
{
    m_directorySample->setBackColor(form.directoryBackColor);
    m_directorySample->setFontColor(form.directoryTextColor);
    m_fileSample->setBackColor(form.fileBackColor);
    m_fileSample->setFontColor(form.fileTextColor);
    m_thumbnailAreaSample->setBackColor(form.thumbnailAreaColor);
    m_pictureAreaSample->setBackColor(form.pictureAreaColor);
    m_tileColorSample->setBackColor(form.thumbColor);
    m_tileHighlightSample->setBackColor(form.thumbHighlightColor);
    m_splashScreenBox->setChecked(form.splashScreen);
    // An index of -1 matches no radio and leaves the set empty, so an absent choice survives the
    // way through the form unchanged.
    selectIndex(
        { m_defaultTabGifs, m_defaultTabJpgs, m_defaultTabBmps, m_defaultTabAll }, form.defaultTab);
    m_rememberLastPathBox->setChecked(form.rememberLastPath);
    m_confirmExitBox->setChecked(form.confirmExit);
    selectIndex(
        { m_navArrowTopLeft, m_navArrowTopRight, m_navArrowBottomLeft, m_navArrowBottomRight },
        form.navArrowCorner);
    selectIndex({ m_statsTopLeft, m_statsTopRight, m_statsBottomLeft, m_statsBottomRight },
        form.statsCorner);
    m_thumbHeightEdit->setText(form.thumbHeightText);
    m_thumbWidthEdit->setText(form.thumbWidthText);
    m_hotTrackBox->setChecked(form.thumbHotTrack);
    m_flatTilesBox->setChecked(form.thumbFlat);
    m_confirmNewViewBox->setChecked(form.confirmNewView);
    m_confirmDeleteBox->setChecked(form.confirmDelete);
    m_deleteToTrashBox->setChecked(form.deleteToTrash);
    m_fitLargePicturesBox->setChecked(form.fitLargePictures);
    m_confirmCopyBox->setChecked(form.confirmCopyOverwrite);
    m_confirmMoveBox->setChecked(form.confirmMoveOverwrite);
}

void OptionsDialog::fillFromSettings()
{
    // Starting from the present controls means that a field the free function leaves alone keeps
    // what its control shows, where a fresh form would reset it.
    OptionsFormState form = readControls();
    // The qualification is needed: inside the class the plain name finds the member function,
    // which hides the free one and takes no arguments.
    lumipane::fillFromSettings(m_options, form);
    writeControls(form);
}

// Updates the Options object in memory; the dialog does not call saveSettings itself.
void OptionsDialog::storeToSettings()
{
    OptionsFormState form = readControls();
    lumipane::storeToSettings(form, m_options);
    // Writing the form back lets a value that the free function changed in it show up in the
    // controls, so that they agree with what was stored.
    writeControls(form);
}

// Lets the user pick one of the two colours of a sample: background selects the back colour,
// otherwise the font colour is changed. The new colour stays in the sample until readControls
// collects it.
void OptionsDialog::chooseSampleColor(ColorSampleLabel *sample, bool background)
{
    const ColorCode current = background ? sample->backColor() : sample->fontColor();
    // The current code is resolved against the application palette, since the dialog needs a
    // concrete colour to start from. An empty result means that nothing was chosen, and the sample
    // then keeps its old code with no conversion to QColor and back.
    const std::optional<QColor> chosen
        = m_prompts.chooseColor(colorToQColor(current, QApplication::palette()));
    if (!chosen)
        return;
    if (background)
        sample->setBackColor(qColorToColor(*chosen));
    else
        sample->setFontColor(qColorToColor(*chosen));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Reloading then would throw away the edits the user is in the middle of.
    if (event->spontaneous())
        return;
    // Every showing starts from the settings as they are, on the first page.
    setResult(QDialog::Rejected);
    // The controls outlive a showing, so after a cancel they still hold the abandoned edits; this
    // replaces them with the values in Options.
    fillFromSettings();
    m_pages->setCurrentIndex(0);
}

// Stores before accepting, so that Options already holds the new values when accept ends the
// dialog and its caller sees the result. If storing throws, accept is not reached and the dialog
// stays open.
void OptionsDialog::confirm()
{
    storeToSettings();
    accept();
}

void OptionsDialog::chooseDirectoryColor()
{
    // With Text checked the flag is false and the font colour changes; otherwise the background
    // does.
    chooseSampleColor(m_directorySample, !m_directoryTextChoice->isChecked());
}

void OptionsDialog::chooseFileColor()
{
    chooseSampleColor(m_fileSample, !m_fileTextChoice->isChecked());
}

void OptionsDialog::chooseThumbnailAreaColor()
{
    chooseSampleColor(m_thumbnailAreaSample, true);
}

void OptionsDialog::choosePictureAreaColor()
{
    chooseSampleColor(m_pictureAreaSample, true);
}

void OptionsDialog::chooseTileColor()
{
    // The tile colour is kept as the back colour of its sample, which is where readControls looks
    // for it; the font colour is not read.
    chooseSampleColor(m_tileColorSample, true);
}

void OptionsDialog::chooseTileHighlightColor()
{
    chooseSampleColor(m_tileHighlightSample, true);
}

// Sets both samples to one colour, so highlighted tiles no longer differ from the others by
// colour. This is not a return to the defaults of Options, where the highlight is "clTeal". Cancel
// still undoes it, as just the samples change.
void OptionsDialog::resetTileColors()
{
    m_tileColorSample->setBackColor(clBtnFace);
    m_tileHighlightSample->setBackColor(clBtnFace);
}

} // namespace lumipane
