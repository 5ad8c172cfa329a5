// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/colour_record.h"
#include "platform/colour_dialog.h"
#include "platform/record_file.h"
#include "shell/styles.h"

#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class QGroupBox;
class QImage;
class QKeyEvent;

class QChart;
class QBarCategoryAxis;
class QBarSet;
class QGraphicsPolygonItem;
class QRectF;
class QChartView;

namespace kz::grid {
class TFilterGrid;
}
namespace kz::widgets {
class TToggleSwitch;
}

namespace kz::shell {

// The colour window ("Farbwahl"), created once at start-up. It owns the file
// routines of the colour record and of the style, and the colour dialog every
// colour choice of the program goes through. Its pages come with the window's
// own content; until then it is not shown.
class TFarbe : public QDialog
{
    Q_OBJECT
public:
    explicit TFarbe(QWidget *parent = nullptr);

    // "farben.frb" and the shared record (fileHelpers().FarbRec); usable before
    // the window exists.
    static kz::datafiles::ColourFileOutcome farben_lesen();
    static kz::datafiles::ColourFileOutcome farben_anlegen();
    static kz::datafiles::ColourFileOutcome farben_speichern();
    // Reads "Styledat.txt" into ActiveStyleName, applies it and maximises the main window.
    static StyleReadResult style_lesen();
    static kz::recordfile::WriteResult style_speichern();

    // The dialog on the colour it last held, without a preset: the choice on
    // confirmation, nothing on cancel; ColorDialogCancelled tells the same.
    std::optional<std::int32_t> colored();
    // The dialog preset with `colour`: the choice, or nothing when cancelled.
    std::optional<std::int32_t> farbe_waehlen(std::int32_t colour);
    // The colour the dialog opens on next (green before the first use; the
    // colour window sets black whenever it closes).
    std::int32_t dialogColour() const { return m_dialogColour; }
    void setDialogColour(std::int32_t colour) { m_dialogColour = colour; }

    // The data-screen preview (grid 1) and the table preview (grid 2) take the
    // record's fonts and colours in every column.
    void Farben_setzen();
    void Farben_setzen1();

    // The previews of the main-screen page (grid 1) and the table page (grid 2).
    kz::grid::TFilterGrid *previewGrid1 = nullptr;
    kz::grid::TFilterGrid *previewGrid2 = nullptr;

    // ---- the window ---------------------------------------------------------
    enum Page { MainScreenPage, ListBoxPage, TablePage, ChartPage, StylePage };
    // What the main window's colour command does before the modal show.
    void prepare();
    void choosePage(int page);
    // Clicks the colour button of `caption` on its page (tests and buttons alike).
    void colourButtonClick(int row);
    // The font page in one of its six modes (1 data screen ... 6 quick select).
    void openFontPage(int mode);
    void titleFontPicked(const QString &name);
    void dataFontPicked(const QString &name);
    // False (and a German message, nothing changed) when the text is no whole number.
    bool titleSizeChanged(const QString &text);
    bool dataSizeChanged(const QString &text);
    void FontPageGrundeinstellungClick();
    void ZurueckClick();
    void StyleListClick();
    void StyleActivateClick();
    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Grundeinstellung"
    void Button3Click(); // "Beenden"
    void Button4Click(); // "Hilfe"
    // The colour window's main-screen preview takes this picture.
    void showBackgroundPreview(const QImage &picture);

    int FontPageMode = 1;
    QLabel *Heading = nullptr;
    QStackedWidget *Previews = nullptr;
    QStackedWidget *RightPanels = nullptr;
    QList<QRadioButton *> PageButtons;
    QList<QPushButton *> ColourButtons; // in the order of the colour-button table
    QFrame *MainScreenPreview = nullptr; // the main-screen page's preview area
    QLabel *BackgroundPreview = nullptr;
    QLabel *SampleLettering = nullptr;
    QLabel *StockCaption = nullptr; // "Bestandsübersicht"
    QListWidget *SampleList = nullptr;
    QChart *SampleChart = nullptr;
    QChartView *SampleChartView = nullptr;
    QBarCategoryAxis *SampleCategories = nullptr; // the sample's left axis
    std::array<QGraphicsPolygonItem *, 3> SampleWalls{}; // back wall, left wall, floor
    QListWidget *StyleList = nullptr;
    QLabel *ActiveStyleLabel = nullptr;
    QPushButton *StyleActivate = nullptr;
    QWidget *FontPage = nullptr;
    QGroupBox *TitleGroup = nullptr;
    QGroupBox *DataGroup = nullptr;
    QFontComboBox *TitleFontBox = nullptr;
    QLineEdit *TitleSizeEdit = nullptr;
    QFontComboBox *DataFontBox = nullptr;
    QLineEdit *DataSizeEdit = nullptr;
    QPushButton *FontGrundeinstellung = nullptr;
    QPushButton *FontZurueck = nullptr;
    QCheckBox *CheckBox1 = nullptr; // grid 1 titles in 3D
    QCheckBox *CheckBox2 = nullptr; // grid 1 data in 3D
    QCheckBox *CheckBox3 = nullptr; // grid 2 titles in 3D
    QCheckBox *CheckBox4 = nullptr; // grid 2 data in 3D
    QLabel *AltRowPanel1 = nullptr;
    QLabel *AltRowPanel2 = nullptr;
    kz::widgets::TToggleSwitch *AltRowSwitch1 = nullptr; // every second data-screen row
    kz::widgets::TToggleSwitch *AltRowSwitch2 = nullptr; // every second table row
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    QWidget *buildMainScreenPreview();
    QWidget *buildTablePreview();
    QWidget *buildChartPreview();
    QWidget *buildStylePreview();
    QWidget *buildFontPage();
    void altRowSwitchClick(kz::widgets::TToggleSwitch *onOff, bool dataScreen);
    void addLookSwitches(QWidget *area, QVBoxLayout *column, QCheckBox *&titles, QCheckBox *&data,
                         QLabel *&altRows, void (kz::datafiles::TFarbRec::*setTitle3D)(std::int32_t),
                         void (kz::datafiles::TFarbRec::*setData3D)(std::int32_t), void (TFarbe::*refresh)());
    void addSampleBars();
    void colourSampleBars(bool negative);
    void placeSampleWalls(const QRectF &plot);
    QBarSet *sampleBars() const;
    void refreshChart();
    void refreshPreviews();
    void openPicturePage();
    enum class FontField { TitleName, TitleSize, DataName, DataSize };
    void applyFontEdit(FontField field, const QString &name, int size);
    // The screen class the font page writes a value to (with the 819 × 614 exception).
    int fontBlockClass(bool exceptionApplies) const;

    // Runs the dialog on m_dialogColour with the custom colours of "farb.txt",
    // which a confirmed choice writes back.
    std::optional<std::int32_t> runColourDialog();

    std::int32_t m_dialogColour;
};

} // namespace kz::shell
