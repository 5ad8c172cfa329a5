// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/configured_commands.h"

#include "captions/layout_hooks.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/widgets/toggle_switch.h"
#include "printing/configured_printout.h"
#include "printing/windows/layout_editors.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printing_state.h"

#include <QPointer>
#include <QPrinter>
#include <QPushButton>

namespace kz::printing {

namespace {

// Draws the two printouts with configurable columns, the active book's and the general costs, and
// runs the editors of their layouts. A print command sets the shared PrintingState, remembers its
// preview, loads the layout record and draws. Changes in an editor come back through the model's
// redraw callback, which finds the window through configuredPreview(). The book and cost editors
// are kept between openings, while the water editor lives for one opening.
// registerConfiguredPrintouts ties these commands to the redraw, editor and caption hooks.
QPointer<Tk_druck> &bookEditor()
{
    static QPointer<Tk_druck> editor;
    return editor;
}

QPointer<Ta_druck> &costEditor()
{
    static QPointer<Ta_druck> editor;
    return editor;
}

// A render that is running: an editor opened by the photovoltaic prompt may
// ask for a redraw, which the running render makes anyway.
bool &rendering()
{
    static bool running = false;
    return running;
}

bool isWater(const QString &medium)
{
    return kz::datafiles::isMedium(medium, kz::datafiles::Medium::Water);
}

void tellIfFailed(const LayoutFileResult &result, QWidget *parent)
{
    if (!result.ok())
        kz::ui::warning(result.message, {}, parent);
}

// The preview the last configured print command drew, and its layout kind:
// a layout change redraws that window only, never another printout's.
struct ShownConfigured
{
    // A QPointer becomes null when the window is destroyed, so a late redraw finds no preview
    // instead of a dangling pointer.
    QPointer<TForm14> preview;
    std::int32_t layoutKind = 0;
};

ShownConfigured &shownConfigured()
{
    static ShownConfigured shown;
    return shown;
}

void remember(TForm14 &preview, std::int32_t layoutKind)
{
    shownConfigured() = {&preview, layoutKind};
}

// The configured preview to redraw after a layout change, when one is shown.
TForm14 *configuredPreview(std::int32_t layoutKind)
{
    const ShownConfigured &shown = shownConfigured();
    // The remembered window must also still be the one Form14() returns; once another preview has
    // taken its place, a layout change draws nothing.
    if (rendering() || !shown.preview || shown.layoutKind != layoutKind || shown.preview != Form14())
        return nullptr;
    return shown.preview;
}

void showWithEditorButton(TForm14 &preview)
{
    preview.Button7->show();
    preview.Button7->setEnabled(true);
}

// While an editor is open, a redraw it asks for never opens another one.
bool &editorOpen()
{
    static bool open = false;
    return open;
}

void runEditor(LayoutEditorBase &editor)
{
    editorOpen() = true;
    if (MainWindowLink *main = kz::mainWindow())
        main->showDialog(editor, DialogMode::Modal);
    else
        kz::ui::execModal(editor);
    editorOpen() = false;
}

} // namespace

void applyLayoutOrientation(TForm14 &preview, std::int32_t orientation)
{
    bool landscape = preview.printer().pageLayout().orientation() == QPageLayout::Landscape;
    if (orientation == 0 || orientation == 1)
        landscape = orientation == 1;
    setPaperOrientation(preview.printer(), landscape);
    preview.ToggleSwitch1->setState(landscape ? kz::widgets::TToggleSwitch::SwitchState::On
                                              : kz::widgets::TToggleSwitch::SwitchState::Off);
}

bool drawConfiguredBook(TForm14 &preview)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // One value serves both the layout word and the input below, so the columns and the figures
    // belong to the same water mode.
    const std::int32_t waterMode = storedWaterLayoutMode();
    // The water printout reloads its mode's layout each time.
    if (isWater(medium))
        tellIfFailed(readBookLayout(layoutWord(medium, waterMode)), &preview);
    const ConfiguredInput input = configuredInputOfActiveBook(readPrinterSettingsBlock(4), waterMode);
    if (!input.variant)
        return false;
    if (captionsNoticeDue(input))
        kz::ui::information(kConfiguredCaptionsNotice, {}, &preview);
    PrintLayoutRecord &layout = layoutState().BookLayout;
    // While this is set, configuredPreview() returns null, so a change in the editor opened below
    // cannot start a second draw inside this one. The change still shows, because `layout` is a
    // reference to the shared record and the pages are drawn after the editor closes.
    rendering() = true;
    // Asked once, before drawing: every page then comes from the layout the editor left.
    if (input.variant->promptWhenColumn3Empty && layout.fieldLabel(3).isEmpty() && !editorOpen()) {
        kz::ui::information(kUnconfiguredColumnsPrompt, {}, &preview);
        // prepareConfiguredBook has just set the flag to 0, so on that path the editor opens with
        // `fromPreview` false.
        configureBookLayout(printingState().LiveLayoutPreview == 1);
    }
    drawConfiguredPrintout(preview.pages(), input, layout);
    rendering() = false;
    applyLayoutOrientation(preview, layout.orientation());
    return true;
}

// Draws from the cost layout already in memory and does not read the file. printGeneralCosts loads
// it beforehand, and the cost editor's redraw calls this directly to show the record as it stands.
void Drucken_allgemein(TForm14 &preview)
{
    const ConfiguredInput input = generalCostsInput(readPrinterSettingsBlock(3));
    if (captionsNoticeDue(input))
        kz::ui::information(kGeneralCostCaptionsNotice, {}, &preview);
    printingState().LiveLayoutPreview = 1;
    drawConfiguredPrintout(preview.pages(), input, layoutState().CostLayout);
    applyLayoutOrientation(preview, layoutState().CostLayout.orientation());
}

namespace {

void prepareConfiguredBook(TForm14 &preview)
{
    PrintingState &st = printingState();
    st.PrintKind = PrintConfiguredBook;
    st.LayoutRerender = 0;
    st.LiveLayoutPreview = 0;
    st.PreviewLayoutKind = 1;
    st.LayoutPreviewOpen = 1;
    // The book editor's redraw callback draws only at 0; configureBookLayout sets that just before
    // it runs the editor.
    st.SuppressLayoutRerender = 1;
    showWithEditorButton(preview);
    remember(preview, 1);
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // Water is left out because drawConfiguredBook reads its layout on each draw. For other media
    // this is the read that precedes drawing; a redraw from the editor skips it and keeps the
    // record in memory.
    if (!isWater(medium) && !layoutWord(medium).isEmpty())
        tellIfFailed(readBookLayout(layoutWord(medium)), &preview);
    drawConfiguredBook(preview);
}

} // namespace

void printConfiguredBook()
{
    TForm14 &preview = newPreview();
    prepareConfiguredBook(preview);
    showPreview(preview);
}

void configureBookLayout(bool fromPreview)
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    if (layoutWord(medium, storedWaterLayoutMode()).isEmpty())
        return;
    QWidget *owner = kz::mainWidget();
    // Deletes the water editor when this function returns, although it also has a parent; a
    // QObject deleted early takes itself off its parent's list.
    std::unique_ptr<LayoutEditorBase> waterEditor;
    LayoutEditorBase *editor = nullptr;
    if (isWater(medium)) {
        waterEditor = std::make_unique<Tk_druck_w>(owner);
        editor = waterEditor.get();
    } else {
        if (!bookEditor())
            createBookLayoutEditor(owner);
        editor = bookEditor();
    }
    editor->openFor(medium, fromPreview);
    // Has to follow openFor, which replaces the model: a callback set earlier would go with the
    // old one. The preview is looked up at each call, so a window closed and destroyed meanwhile
    // is simply not drawn.
    editor->model().redraw = [] {
        if (printingState().SuppressLayoutRerender == 0)
            if (TForm14 *preview = configuredPreview(1))
                drawConfiguredBook(*preview);
    };
    printingState().SuppressLayoutRerender = 0;
    runEditor(*editor);
}

void printGeneralCosts()
{
    PrintingState &st = printingState();
    st.PrintKind = PrintGeneralCosts;
    st.LayoutRerender = 2;
    st.LiveLayoutPreview = 1;
    st.LayoutPreviewOpen = 1;
    st.PreviewLayoutKind = 2;
    TForm14 &preview = newPreview();
    showWithEditorButton(preview);
    remember(preview, 2);
    tellIfFailed(readCostLayout(), &preview);
    Drucken_allgemein(preview);
    showPreview(preview);
}

void configureGeneralCostsLayout(bool fromPreview)
{
    if (!costEditor())
        createCostLayoutEditor(kz::mainWidget());
    Ta_druck &editor = *costEditor();
    editor.openFor(QString(), fromPreview);
    // Set after openFor for the same reason as in configureBookLayout, but without a test of
    // SuppressLayoutRerender: here configuredPreview(2) alone decides.
    editor.model().redraw = [] {
        if (TForm14 *preview = configuredPreview(2))
            Drucken_allgemein(*preview);
    };
    runEditor(editor);
}

Tk_druck *createBookLayoutEditor(QWidget *owner)
{
    // The Qt parent owns the editor and the static pointer only watches it. If the owner is
    // destroyed the pointer turns null, and the next configure command makes a new editor.
    bookEditor() = new Tk_druck(owner);
    return bookEditor();
}

Ta_druck *createCostLayoutEditor(QWidget *owner)
{
    costEditor() = new Ta_druck(owner);
    return costEditor();
}

void registerConfiguredPrintouts()
{
    setRedrawHook(PrintConfiguredBook, [](TForm14 *fresh) {
        if (fresh)
            prepareConfiguredBook(*fresh);
    });
    // The general costs run their command again, which builds and shows its window.
    setRedrawHook(PrintGeneralCosts, [](TForm14 *) { printGeneralCosts(); });
    setLayoutEditorHook([](std::int32_t layoutKind) {
        if (layoutKind == 1)
            configureBookLayout(true);
        else if (layoutKind == 2)
            configureGeneralCostsLayout(true);
    });
    kz::captions::LayoutHooks &hooks = kz::captions::layoutHooks();
    // New captions reach the layout: the editors' lists follow them at their next opening.
    hooks.reloadLayout = [] {
        // The word is worked out at each call, so the hook follows the book and water mode active
        // at that moment. An empty word means there is no layout to read.
        const QString word = layoutWord(kz::datafiles::fileHelpers().ActiveMedium, storedWaterLayoutMode());
        if (!word.isEmpty())
            tellIfFailed(readBookLayout(word), kz::mainWidget());
    };
    hooks.saveLayout = [] {
        const QString word = layoutWord(kz::datafiles::fileHelpers().ActiveMedium, storedWaterLayoutMode());
        if (!word.isEmpty())
            tellIfFailed(saveBookLayout(word), kz::mainWidget());
    };
}

} // namespace kz::printing
