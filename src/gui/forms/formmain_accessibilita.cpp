// What a screen reader says of the main form's controls. Captions name the fields beside them;
// controls without a caption of their own get a word of the catalogue.
#include "catalogo.h"
#include "filecontrols.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "formmain.h"
#include "graphsv3.h"
#include "groupedbarchart.h"
#include "inifile.h"
#include "readingorder.h"
#include "screenfocus.h"
#include "scorefield.h"
#include "updown.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <optional>

namespace {

// Words added for screen readers: an older catalogue lacks them.
QString word(const IniSection &catalogue, const char *key, const char *fallback)
{
    return catalogo::testo(catalogue, QString::fromLatin1(key), fallback);
}

} // namespace

void TfrmMain::nameControls(const IniSection &catalogue)
{
    readerWords.help = word(catalogue, "aiuto", "Aiuto");
    readerWords.item = word(catalogue, "voce", "Voce");
    readerWords.increase = word(catalogue, "aumenta", "Aumenta");
    readerWords.decrease = word(catalogue, "diminuisci", "Diminuisci");
    readerWords.result = word(catalogue, "risultatoArea", "Risultato");
    readerWords.bands = {word(catalogue, "fasciaVuota", "nessun punteggio"),
                         word(catalogue, "fasciaBassa", "sotto 10, da 0 a 9"), word(catalogue, "fasciaMedia", "da 10 a 19"),
                         word(catalogue, "fasciaAlta", "da 20 a 30")};

    const std::pair<QLabel *, QWidget *> captioned[] = {
        {lblNome, edtNome},   {lblCognome, edtCognome}, {lblAnni, edtAnni},
        {lblMesi, edtMesi},   {lblData, mskEdtData},    {lblNascita, mskEdtNascita},
        {lblFileName, edtFileName},
    };
    for (const auto &[caption, field] : captioned) {
        // A caption with a field of its own would take "&" for a shortcut mark: it is doubled to
        // show as written.
        const QString text = caption->buddy() ? caption->text().replace(QLatin1String("&&"), QLatin1String("&"))
                                              : caption->text();
        field->setAccessibleName(catalogo::senzaDuePunti(text));
        caption->setText(QString(text).replace(u'&', QLatin1String("&&")));
        caption->setBuddy(field);
    }
    memoPreviewProfilo->setAccessibleName(catalogo::senzaDuePunti(lblProfilo->text()));

    // Qt on Linux reads a combo box's choice as its name: the description says what it chooses.
    for (TDriveComboBox *drives : {drvCmbBox, drvCmbBoxCarica}) {
        drives->setAccessibleName(word(catalogue, "nomeUnita", "Unità"));
        drives->setAccessibleDescription(drives->accessibleName());
    }
    for (TDirectoryListBox *folders : {dirLstBox, dirLstBoxCarica})
        folders->setAccessibleName(word(catalogue, "nomeCartelle", "Cartelle"));
    for (TFileListBox *files : {fileLstBox, fileLstBoxCarica})
        files->setAccessibleName(word(catalogue, "nomeProfili", "Profili"));
    imgWarning->setAccessibleName(word(catalogue, "nomeAvviso", "Attenzione"));

    // Charts with a title take it as their name when drawn; these are named before, or never
    // have a title.
    const QString areaChart = word(catalogue, "nomeGraficoArea", "Punteggi dell'area");
    graphArea->setAccessibleName(areaChart);
    for (TGraph *chart : graphIstoArea)
        chart->setAccessibleName(chart->graphTitle().trimmed().isEmpty() ? areaChart : chart->graphTitle());
    graphIstogramma->setAccessibleName(graphIstogramma->graphTitle());
    graphStatAree->setAccessibleName(word(catalogue, "nomeGraficoAree", "Medie delle aree"));
    graphStatScansioni->setAccessibleName(word(catalogue, "nomeGraficoScansioni", "Valori per fascia"));

    // The bars carry short names or none; a reader hears the whole captions of the screens.
    for (int k = 0; k < cVelmora::numAree; ++k) {
        for (TGraph *chart : {graphIstogramma, graphStatAree}) {
            chart->setThisPoint(static_cast<short>(k + 1));
            chart->setPointName(catalogo::senzaDuePunti(lblArea[k]->text()));
        }
    }
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        graphStatScansioni->setThisPoint(static_cast<short>(b + 1));
        graphStatScansioni->setPointName(catalogo::senzaDuePunti(lblScansione[b]->text()));
    }
}

// The rows take the names of the area's items (called at every area loaded); a row without an
// item is named by its number. The help shows only while a mouse button holds its button down,
// so a reader gets it as the button's description.
void TfrmMain::nameScoringRows()
{
    // Read once for all twelve rows, and only when there are items (not at start-up).
    std::optional<IniFile> area;
    for (int i = 0; i < numRighe; ++i) {
        const QString number = readerWords.item + u' ' + QString::number(i + 1);
        const QString item = edtVoci[i]->text().trimmed();
        const QString name = item.isEmpty() ? number : item;
        edtVoci[i]->setAccessibleName(number);
        edtValori[i]->setAccessibleName(name);
        spdBtnHelp[i]->setAccessibleName(readerWords.help + QLatin1String(": ") + name);
        if (!item.isEmpty() && !area)
            area.emplace(content::percorsoArea(appDir, currentArea + 1));
        spdBtnHelp[i]->setAccessibleDescription(
            item.isEmpty() ? QString() : content::testoAiuto(content::aiutoVoce(*area, edtVoci[i]->text())));
        updValori[i]->setButtonNames(readerWords.increase, readerWords.decrease);
    }
    // The chart of the prerequisites names each item by the area item it is drawn from.
    for (int i = 0; i < numRighe; ++i) {
        const cVelmora::Origine o = cVelmora::origineArea6(i);
        if (o.area - 1 == currentArea) {
            graphIstoArea[cVelmora::numAree - 1]->setThisPoint(static_cast<short>(i + 1));
            graphIstoArea[cVelmora::numAree - 1]->setPointName(edtVoci[o.voce - 1]->text());
        }
    }
    // The screens are named after the area: a reader says it on the way into each of them.
    grpBoxDati->setAccessibleName(pnlArea->text());
    grpBoxStatistiche->setAccessibleName(readerWords.result + QLatin1String(": ") + pnlArea->text());
}

// Where the keyboard goes on each screen, and in what order a result is read.
void TfrmMain::prepareKeyboardReading()
{
    auto *screens = new ScreenFocus(this);
    screens->watch(grpBoxAlunno, edtNome, pnlAlunno);
    screens->watch(grpBoxDati, edtValori[0]);
    for (QLineEdit *score : edtValori)
        scorefield::attach(score, {readerWords.bands.value(0), readerWords.bands.value(1), readerWords.bands.value(2),
                                   readerWords.bands.value(3)});

    // The teacher's note comes after the result she has just read, before the buttons.
    new ReadingOrder({{graphArea}, {memoData, memoEta}, {memoProfilo}, {memoWarning}}, memoNote, bitBtnProsegui, this);
    setTabOrder(memoNote, bitBtnStampaArea);
    screens->watch(grpBoxStatistiche, memoProfilo);

    QList<QWidget *> itemCharts;
    for (TGraph *chart : graphIstoArea)
        itemCharts.append(chart);
    new ReadingOrder({{memoIstoData, memoIstoEta}, {graphIstogramma}, itemCharts, {memoProfiloEnd}}, bitBtnIstoStampa,
                     nullptr, this);
    screens->watch(grpBoxIstogramma, memoProfiloEnd, pnlIstogramma);

    screens->watch(grpBoxSalva, edtFileName, pnlSalvaDati);
    screens->watch(grpBoxCarica, drvCmbBoxCarica, pnlCarica);
    // The preview beyond the chooser's edge is out of sight: out of the Tab order and of a
    // reader's way too, until the check box widens the chooser.
    const auto followPreview = [this] {
        grpBoxPreview->setVisible(chkBoxPreview->isChecked());
        memoPreviewInfo->setVisible(chkBoxPreview->isChecked());
    };
    followPreview();
    connect(chkBoxPreview, &QCheckBox::toggled, this, followPreview);

    QList<QWidget *> means = {lblStatisticaAree, lblMedia};
    for (int k = 0; k < cVelmora::numAree; ++k) {
        ReadingOrder::nameByCaption(lblMediaArea[k], lblArea[k]);
        means.append(lblMediaArea[k]);
    }
    QList<QWidget *> bands = {lblStatisticaScansioni, lblInfoScansioni};
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        ReadingOrder::nameByCaption(lblValScansione[b], lblScansione[b]);
        bands.append(lblValScansione[b]);
    }
    new ReadingOrder({means, {memoStatisticaAree}, {graphStatAree}, bands, {memoStatisticaScansioni}, {graphStatScansioni}},
                     bitBtnStampaVerifica, nullptr, this);
    screens->watch(grpBoxVerifica, lblStatisticaAree, pnlVerifica);
    screenFocus = screens;
}

// The class table's part, as classe() builds it.
void TfrmMain::prepareClasseReading()
{
    screenFocus->watch(grpBoxClasse, grpBoxClasse->tblClasse, grpBoxClasse->pnlClasse);
}

// The comparison's part, as confronto() builds it.
void TfrmMain::prepareConfrontoReading()
{
    TfrmConfronto *c = grpBoxConfronto;
    // The tables keep their arrows for their cells; the chart between them is read whole.
    c->graphConfronto->setFocusPolicy(Qt::StrongFocus);
    c->graphConfronto->setProperty("velmoraReadable", true);
    setTabOrder(c->grdAree, c->graphConfronto);
    setTabOrder(c->graphConfronto, c->grdVoci);
    screenFocus->watch(grpBoxConfronto, c->grdAree, c->pnlConfronto);
}
