// What a screen reader and a teacher with weak sight or colour vision get from the forms: names,
// roles and descriptions through QAccessible, the contrast of the text, and where the keyboard
// focus goes back to.
#include "formclasse.h"
#include "formconfronto.h"
#include "filecontrols.h"
#include "formstart.h"
#include "graphsv3.h"
#include "groupedbarchart.h"
#include "guifixture.h"
#include "readerbridge.h"
#include "regole.h"
#include "updown.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QTimer>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QListView>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Every helper below goes through this lookup; Qt may hand back no interface, so callers test for
// null before using it.
QAccessibleInterface *reader(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A missing interface gives a placeholder text rather than a crash, so a QCOMPARE fails with a
// message that says no interface was found.
QString nameOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Same fallback as nameOf, for the Description text that tests use for help texts, chart values
// and score bands.
QString descriptionOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// NoRole stands in for a missing interface, which no role check in this file expects.
QAccessible::Role roleOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->role() : QAccessible::NoRole;
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    // Linearises one sRGB channel in the range 0 to 1. For example, 0.5 is above the 0.04045
    // threshold and becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214, while 0.02 takes the
    // straight line and gives about 0.0015.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The three weights sum to 1, so white has luminance 1 and black has 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour always goes on top, so argument order does not matter and the ratio runs
    // from 1 (equal colours) to 21. White on black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lightest pixel of the title picture behind a label of the start screen: the worst
// background for dark text. The picture is stretched over the whole form.
QColor lightestBehind(const TfrmVelmora &start, const QWidget *label)
{
    // The pixmap is converted once. Every pixel read below comes from this image at its own
    // resolution, not at the widget's.
    const QImage picture = start.imgMain->pixmap().toImage();
    // These factors map widget pixels to picture pixels. A picture 800 wide shown in a 400-wide
    // imgMain gives sx = 2, so a label starting at x = 10 is sampled from picture column 20.
    const double sx = double(picture.width()) / start.imgMain->width();
    const double sy = double(picture.height()) / start.imgMain->height();
    const QRect r = label->geometry();
    // The scan starts from black, so any lighter pixel replaces it. An empty label rectangle
    // leaves black as the answer.
    QColor lightest = Qt::black;
    // Both loops stop before the scaled bottom and right edges. QRect's bottom() and right() are
    // inclusive, so the last row and column of the label are not sampled.
    for (int y = int(r.top() * sy); y < int(r.bottom() * sy); ++y) {
        for (int x = int(r.left() * sx); x < int(r.right() * sx); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (luminance(c) > luminance(lightest))
                lightest = c;
        }
    }
    // The label's geometry is relative to its parent. The mapping therefore assumes the label sits
    // directly on the start form, whose area the picture covers.
    return lightest;
}

// Every object of the window's accessible tree that claims the focus, as a screen reader walks it.
void collectFocused(QAccessibleInterface *i, QList<QWidget *> &focused)
{
    // Only widgets are collected. An accessible item with no object, or with a non-widget object,
    // is still walked for its children but never listed.
    if (i->state().focused && i->object() && i->object()->isWidgetType())
        focused.append(static_cast<QWidget *>(i->object()));
    // This is a depth-first walk over the whole subtree. A child index that yields no interface is
    // skipped, not treated as an error.
    for (int c = 0; c < i->childCount(); ++c)
        if (QAccessibleInterface *child = i->child(c))
            collectFocused(child, focused);
}

QList<QWidget *> focusedObjects(QWidget *window)
{
    QList<QWidget *> focused;
    // The walk starts at the window's own interface, so focused objects in other top-level windows
    // are never counted.
    collectFocused(reader(window), focused);
    return focused;
}

// The one focused object, on a screen that shows; a message names what is wrong.
QString focusFault(QWidget *window, QWidget *expected)
{
    // An empty result means exactly one object claims focus, it is the expected widget, and that
    // widget is visible. Tests compare the result with an empty QString so that the message
    // appears in the failure output.
    const QList<QWidget *> focused = focusedObjects(window);
    QStringList names;
    // The names are gathered before the check so the message can show every focused widget, for
    // example "edtNome, bitBtnOk (hidden)" when a hidden button also claims focus.
    for (QWidget *w : focused)
        names.append(w->objectName() + (w->isVisible() ? "" : " (hidden)"));
    if (focused.size() != 1 || focused.first() != expected || !expected->isVisible())
        return QStringLiteral("expected %1, focused: %2").arg(expected->objectName(), names.join(", "));
    return QString();
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, and init() and cleanup() wrap every test with a new fixture.
class TestAccessibilita : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fieldsAreNamedByTheirCaptions_data();
    void fieldsAreNamedByTheirCaptions();
    void scoringRowsFollowTheArea();
    void areaChartDescribesTheScores();
    void verificationChartsDescribeTheGroup();
    void otherInputsHaveNames();
    void decorationsAreNotRead();
    void focusedControlIsRinged();
    void firstStartButtonHasFocusAfterReturning_data();
    void firstStartButtonHasFocusAfterReturning();
    void textContrast();
    void focusFollowsEachScreen();
    void focusFollowsTheStatisticsScreens();
    void screensAreNamedAndValuesRead();
    void scoreFieldsSayTheirBand_data();
    void scoreFieldsSayTheirBand();
    void resultsAreReadInOrder();
    void tabLeavesEveryTable();
    void keyboardSortIsAnnounced();
    void refusedOkFocusesTheField_data();
    void refusedOkFocusesTheField();
    void windowsAreFramesWithTitles();
    void extentsFollowTheScale();
    void listItemsFollowTheScale();
    void lineEditPiecesAnswer_data();
    void lineEditPiecesAnswer();
    void lineEditAttributesCoverTheText();
    void onlyTheFocusedViewsItemIsFocused();
    void previewOutOfSightIsOutOfReach();
    void printerChoiceIsRead();

private:
    void openStatistics(const QStringList &files);
    // Return on whatever has the keyboard, as a teacher who only listens presses it.
    void pressReturn();
    void startDataEntry();
    void enterIdentity();
    // "Anna Rossi" typed into the name field; the field's text as a reader sees it.
    QAccessibleTextInterface *typedName();
    // The fixture is owned here. It is created in init() and destroyed in cleanup(), so it exists
    // only while a test runs.
    std::unique_ptr<GuiFixture> f;
};

void TestAccessibilita::init()
{
    // Each test starts from a fresh fixture with its own forms, so screens, typed values and files
    // from one test do not reach the next.
    f = std::make_unique<GuiFixture>();
}

void TestAccessibilita::cleanup()
{
    // Resetting destroys the fixture before the next init() builds another one.
    f.reset();
}

void TestAccessibilita::startDataEntry()
{
    f->startDataEntry();
}

void TestAccessibilita::enterIdentity()
{
    // Every test that needs the scoring screen of the first area goes through this call with the
    // same argument.
    f->enterIdentity("5");
}

QAccessibleTextInterface *TestAccessibilita::typedName()
{
    // Typing needs the data-entry screen, so it is reached first.
    startDataEntry();
    QLineEdit *name = f->main->edtNome;
    name->setFocus();
    // Ten characters are typed, and the cursor is left at offset 10. The "at the cursor" row of
    // lineEditPiecesAnswer expects exactly that position.
    QTest::keyClicks(name, "Anna Rossi");
    // The interface comes from the field itself, and the caller checks that a text interface came
    // back.
    return reader(name)->textInterface();
}

void TestAccessibilita::fieldsAreNamedByTheirCaptions_data()
{
    // Each row pairs a field's objectName with the accessible name its caption should give it.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("given name") << "edtNome" << "Nome";
    QTest::newRow("surname") << "edtCognome" << "Cognome";
    QTest::newRow("years") << "edtAnni" << "anni";
    QTest::newRow("months") << "edtMesi" << "mesi";
    QTest::newRow("date") << "mskEdtData" << "Data";
    QTest::newRow("file name") << "edtFileName" << "File";
}

void TestAccessibilita::fieldsAreNamedByTheirCaptions()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    // The field is found by objectName from the row. QVERIFY stops the row before nameOf can be
    // handed a null pointer.
    auto *edit = f->main->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QCOMPARE(nameOf(edit), name);
    // The role is checked as well as the name, because a reader announces both.
    QCOMPARE(roleOf(edit), QAccessible::EditableText);
}

void TestAccessibilita::scoringRowsFollowTheArea()
{
    enterIdentity();
    TfrmMain &m = *f->main;
    // The first and last (index 11) score fields take the texts of the first area's first and
    // twelfth items.
    QCOMPARE(nameOf(m.edtValori[0]), QString::fromUtf8("Si separa serenamente dal familiare all'ingresso a scuola"));
    QCOMPARE(nameOf(m.edtValori[11]), QString::fromUtf8("Conosce il nome di alcuni compagni e delle insegnanti"));
    // The help button's name is "Aiuto: " followed by the item text of its row.
    QCOMPARE(nameOf(m.spdBtnHelp[1]), QString::fromUtf8("Aiuto: Risponde al richiamo del proprio nome"));
    QCOMPARE(roleOf(m.spdBtnHelp[1]), QAccessible::Button);
    // The help, which shows only under a held mouse button, is the button's description.
    QVERIFY2(descriptionOf(m.spdBtnHelp[0]).startsWith(QString::fromUtf8(
                 "Obiettivo : Vivere con serenità il distacco dalla famiglia e affidarsi agli adulti della scuola.\n\n"
                 "Come osservare: Osservare l'arrivo a scuola")),
             qPrintable(descriptionOf(m.spdBtnHelp[0])));
    // The item captions count from one, so index 2 reads "Voce 3".
    QCOMPARE(nameOf(m.edtVoci[2]), QString::fromUtf8("Voce 3"));
    // The up/down control must hold exactly two tool buttons, up first, so that arrows[0] and
    // arrows[1] can be named in order.
    const QList<QToolButton *> arrows = m.updValori[4]->findChildren<QToolButton *>();
    QCOMPARE(arrows.size(), 2);
    QCOMPARE(QStringList({nameOf(arrows[0]), nameOf(arrows[1])}), QStringList({"Aumenta", "Diminuisci"}));
    QCOMPARE(roleOf(arrows[0]), QAccessible::Button);

    // Every field needs a value or Conferma would not lead on. Twelve "15"s confirm the first
    // area, and Prosegui then moves to the second.
    for (QLineEdit *e : m.edtValori)
        QTest::keyClicks(e, "15");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QVERIFY(m.grpBoxDati->isVisible());
    QCOMPARE(nameOf(m.edtValori[0]), QString::fromUtf8("Cammina, corre e si ferma con sicurezza"));
    QCOMPARE(nameOf(m.spdBtnHelp[11]), QString::fromUtf8("Aiuto: Mangia in autonomia usando cucchiaio e forchetta"));
    QVERIFY2(descriptionOf(m.spdBtnHelp[0]).startsWith(QString::fromUtf8("Obiettivo : ")), qPrintable(descriptionOf(m.spdBtnHelp[0])));
    // The second area's help must replace the first one's, not be added to it.
    QVERIFY(!descriptionOf(m.spdBtnHelp[0]).contains(QString::fromUtf8("distacco dalla famiglia")));
}

void TestAccessibilita::areaChartDescribesTheScores()
{
    enterIdentity();
    TfrmMain &m = *f->main;
    // The twelve values are all different, so each position in the description can be checked
    // against its item.
    const int scores[12] = {5, 12, 0, 30, 21, 9, 10, 20, 15, 1, 29, 7};
    for (int i = 0; i < 12; ++i)
        QTest::keyClicks(m.edtValori[i], QString::number(scores[i]));
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QCOMPARE(roleOf(m.graphArea), QAccessible::Chart);
    QCOMPARE(nameOf(m.graphArea), QString::fromUtf8("Il sé e l'altro - Rossi Anna"));
    const QString description = descriptionOf(m.graphArea);
    // Each item is written as "item: score", and items are joined with "; ". The description
    // therefore starts with item 1 and ends with item 12's value, 7.
    QVERIFY2(description.startsWith(QString::fromUtf8("Si separa serenamente dal familiare all'ingresso a scuola: 5; "
                                                      "Risponde al richiamo del proprio nome: 12; ")),
             qPrintable(description));
    QVERIFY2(description.endsWith(QString::fromUtf8("; Conosce il nome di alcuni compagni e delle insegnanti: 7")),
             qPrintable(description));

    // The histogram screen's small charts name their items too, and the histogram its areas.
    for (int k = 1; k < 5; ++k) {
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
        for (QLineEdit *e : m.edtValori)
            QTest::keyClicks(e, "20");
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    }
    // After the fifth area's result, Prosegui leads to the histogram screen, not to another
    // scoring screen.
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QVERIFY(m.grpBoxIstogramma->isVisible());
    // A small chart is named by its area alone, without the pupil's name that the single-area
    // chart carries.
    QCOMPARE(nameOf(m.graphIstoArea[0]), QString::fromUtf8("Il sé e l'altro"));
    QVERIFY2(descriptionOf(m.graphIstoArea[0])
                 .startsWith(QString::fromUtf8("Si separa serenamente dal familiare all'ingresso a scuola: 5; ")),
             qPrintable(descriptionOf(m.graphIstoArea[0])));
    QVERIFY2(descriptionOf(m.graphIstoArea[1]).startsWith(QString::fromUtf8("Cammina, corre e si ferma con sicurezza: 20; ")),
             qPrintable(descriptionOf(m.graphIstoArea[1])));
    // The prerequisites' chart names the items of areas 2 and 3 it is drawn from, a repeated one
    // at each of its places.
    QVERIFY2(descriptionOf(m.graphIstoArea[5])
                 .startsWith(QString::fromUtf8("Manipola materiali: strappa, appallottola, impasta: 20; "
                                               "Infila, incastra e costruisce torri di cubetti: 20; ")),
             qPrintable(descriptionOf(m.graphIstoArea[5])));
    // Every item behind this chart scored 20, so exactly twelve ": 20" values show that the chart
    // lists twelve items.
    QCOMPARE(descriptionOf(m.graphIstoArea[5]).count(QStringLiteral(": 20")), 12);
    QCOMPARE(nameOf(m.graphIstogramma), "Medie delle aree");
    // Area 1 sums to 159, the others to 240: means 13 and 20; area 6 from areas 2 and 3.
    QCOMPARE(descriptionOf(m.graphIstogramma),
             QString::fromUtf8("Il sé e l'altro: 13; Il corpo e il movimento: 20; I discorsi e le parole: 20; "
                               "La conoscenza del mondo: 20; Immagini, suoni, colori: 20; Prerequisiti: 20"));
}

void TestAccessibilita::verificationChartsDescribeTheGroup()
{
    // All three profiles go into one folder, and that folder is what the chooser lists.
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder + "/b.sav", "Beta", "Bruno", 4, "14-11-2026", {20, 20, 20, 20, 20});
    writeUniformProfile(folder + "/c.sav", "Gamma", "Carla", 4, "14-11-2026", {30, 0, 5, 15, 26});
    f->start->show();
    // Two No answers are queued for the message boxes that may come up on the way to statistics,
    // and takeShown() then clears the record of what was shown.
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    MessageBox::takeShown();
    TfrmMain &m = *f->main;
    m.dirLstBoxCarica->setDirectory(folder);
    QCOMPARE(m.fileLstBoxCarica->count(), 3);

    // With the Select flag each call adds its row, so all three profiles end up selected together.
    m.fileLstBoxCarica->setCurrentRow(0, QItemSelectionModel::Select);
    m.fileLstBoxCarica->setCurrentRow(1, QItemSelectionModel::Select);
    m.fileLstBoxCarica->setCurrentRow(2, QItemSelectionModel::Select);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(roleOf(m.graphStatAree), QAccessible::Chart);
    QCOMPARE(nameOf(m.graphStatAree), "Medie delle aree");
    // Means are cut down, not rounded. Area 3 averages (10 + 20 + 5) / 3 = 11.67 and reads 11, and
    // area 5 averages (10 + 20 + 26) / 3 = 18.67 and reads 18.
    QCOMPARE(descriptionOf(m.graphStatAree),
             QString::fromUtf8("Il sé e l'altro: 20; Il corpo e il movimento: 10; I discorsi e le parole: 11; "
                               "La conoscenza del mondo: 15; Immagini, suoni, colori: 18; Prerequisiti: 10"));
    QCOMPARE(nameOf(m.graphStatScansioni), "Valori per fascia");
    // Each area of a uniform profile adds twelve values to one band. Anna's five 10s give 5 × 12 =
    // 60 in "6 to 10", and Carla's 30 and 26 give 24 in "26 to 30". The counts total 180, which is
    // 3 profiles × 5 areas × 12.
    QCOMPARE(descriptionOf(m.graphStatScansioni), QString::fromUtf8("Valori pari a 0: 12; Valori da 1 a 5: 12; Valori da 6 a 10: 60; Valori da 11 a 15: 12; "
                                      "Valori da 16 a 20: 60; Valori da 21 a 25: 0; Valori da 26 a 30: 24"));
    // The bars are labelled with their means, the legend with the areas' short names.
    m.graphStatAree->setThisPoint(2);
    QCOMPARE(m.graphStatAree->labelText(), "10");
    QCOMPARE(m.graphStatAree->legendText(), "Corpo");

    // A second verification replaces the descriptions.
    QTest::mouseClick(m.bitBtnNuovaVerifica, Qt::LeftButton);
    // The second pass does not queue the No answers again before clicking Statistiche.
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    m.dirLstBoxCarica->setDirectory(folder);
    // Without a selection flag, setCurrentRow replaces the selection, so only a.sav is chosen. All
    // its values are 10: every mean is 10 and all 60 values fall in "6 to 10".
    m.fileLstBoxCarica->setCurrentRow(0);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(descriptionOf(m.graphStatAree),
             QString::fromUtf8("Il sé e l'altro: 10; Il corpo e il movimento: 10; I discorsi e le parole: 10; "
                               "La conoscenza del mondo: 10; Immagini, suoni, colori: 10; Prerequisiti: 10"));
    QCOMPARE(descriptionOf(m.graphStatScansioni), QString::fromUtf8("Valori pari a 0: 0; Valori da 1 a 5: 0; Valori da 6 a 10: 60; Valori da 11 a 15: 0; "
                                      "Valori da 16 a 20: 0; Valori da 21 a 25: 0; Valori da 26 a 30: 0"));
}

// Lists, the drive choice, the preview's profile and the warning sign carry no caption of their
// own.
void TestAccessibilita::otherInputsHaveNames()
{
    TfrmMain &m = *f->main;
    // These widgets have no caption label beside them, so each must carry its own accessible name.
    const std::pair<QWidget *, const char *> named[] = {
        {m.dirLstBox, "Cartelle"},         {m.dirLstBoxCarica, "Cartelle"},   {m.fileLstBox, "Profili"},
        {m.fileLstBoxCarica, "Profili"},   {m.memoPreviewProfilo, "Profilo"}, {m.imgWarning, "Attenzione"},
        {m.graphIstogramma, "Medie delle aree"}, {m.graphIstoArea[5], "Prerequisiti della letto-scrittura"},
    };
    // Each name is compared through the accessibility interface, which is what a reader asks.
    for (const auto &[widget, name] : named)
        QCOMPARE(nameOf(widget), QString::fromUtf8(name));
    // Qt on Linux reads a combo box's choice as its name; the name given is what other systems read,
    // so the description says it too.
    for (QWidget *drives : {static_cast<QWidget *>(m.drvCmbBox), static_cast<QWidget *>(m.drvCmbBoxCarica)}) {
        // The widget's accessibleName property is read directly, because what the interface
        // reports as the name differs by platform.
        QCOMPARE(drives->accessibleName(), QString::fromUtf8("Unità"));
        QCOMPARE(descriptionOf(drives), QString::fromUtf8("Unità"));
    }
    // Buttons are named by their captions.
    QCOMPARE(nameOf(m.bitBtnOkCarica), "OK");
    // A start button is named by its caption text.
    QCOMPARE(nameOf(f->start->bitBtnInsertDati), "Inserimento dati");
}

void TestAccessibilita::decorationsAreNotRead()
{
    f->start->show();
    const TfrmVelmora &s = *f->start;
    // The shadows, the title picture and the border around a preview value only decorate.
    auto *border = f->main->findChild<QWidget *>("shpPreviewNome");
    QVERIFY(border);
    // A decoration must report an empty name and an invisible state, so a reader skips it instead
    // of reading the shadow copy of a text twice.
    for (QWidget *decoration : std::initializer_list<QWidget *>{s.lblTitolo2, s.lblScopo2, s.lblAnni2, s.imgMain, border}) {
        QAccessibleInterface *i = reader(decoration);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), QString());
        QVERIFY(i->state().invisible);
    }
    // The real captions, the ones the shadows copy, are read with their own text and are not
    // hidden from readers.
    for (QLabel *caption : {s.lblTitolo1, s.lblScopo1, s.lblAnni1}) {
        QCOMPARE(nameOf(caption), caption->text());
        QVERIFY(!reader(caption)->state().invisible);
    }
    QCOMPARE(nameOf(s.lblTitolo1), "VELMORA");
}

// Buttons, the check box and the drive choice carry a ring in the highlight colour while they
// have the keyboard; a field marks its own focus and gets none.
void TestAccessibilita::focusedControlIsRinged()
{
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    TfrmMain &m = *f->main;
    // Focus frames and keyboard focus need an active window, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    for (QWidget *control : {static_cast<QWidget *>(m.bitBtnOkCarica), static_cast<QWidget *>(m.chkBoxPreview),
                             static_cast<QWidget *>(m.drvCmbBoxCarica), static_cast<QWidget *>(m.bitBtnCancelCarica)}) {
        // TabFocusReason gives the control focus the way a Tab key press would.
        control->setFocus(Qt::TabFocusReason);
        // The ring is looked up in grpBoxCarica and must follow the control that has just taken
        // the keyboard.
        auto *ring = m.grpBoxCarica->findChild<QFocusFrame *>();
        QVERIFY2(ring && ring->isVisible() && ring->widget() == control, qPrintable(control->objectName()));
        // Just left of the control, half-way down: the ring, drawn over the screen's grey.
        const QPoint left = control->geometry().topLeft() + QPoint(-1, control->height() / 2);
        // darker(150) divides the highlight's brightness by 1.5. The grabbed pixel must equal that
        // colour exactly.
        QCOMPARE(m.grpBoxCarica->grab().toImage().pixel(left),
                 m.palette().color(QPalette::Active, QPalette::Highlight).darker(150).rgb());
    }
    // Only the save screen stays shown, so its file name field is the one that takes focus.
    m.showOnly(m.grpBoxSalva);
    m.edtFileName->setFocus(Qt::TabFocusReason);
    QVERIFY(m.edtFileName->hasFocus());
    // Every focus frame in the main form is checked, not only the one in grpBoxCarica.
    for (auto *ring : m.findChildren<QFocusFrame *>())
        QVERIFY(!ring->isVisible());
}

void TestAccessibilita::firstStartButtonHasFocusAfterReturning_data()
{
    // The row says whether the start screen is left through Statistiche (true) or through data
    // entry (false).
    QTest::addColumn<bool>("statistics");
    QTest::newRow("from the identity screen") << false;
    QTest::newRow("from the chooser") << true;
}

void TestAccessibilita::firstStartButtonHasFocusAfterReturning()
{
    QFETCH(bool, statistics);
    TfrmVelmora &s = *f->start;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // The start screen is left from the focused mode button.
    QPushButton *mode = statistics ? s.bitBtnStatistiche : s.bitBtnInsertDati;
    mode->setFocus();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    // Two No answers are queued before the key, for any message box the mode opens on the way.
    QTest::keyClick(mode, Qt::Key_Return);
    QVERIFY(!s.isVisible());
    // Each mode has its own cancel button, which leads back to the start screen.
    QTest::mouseClick(statistics ? f->main->bitBtnCancelCarica : f->main->bitBtnCancel, Qt::LeftButton);
    QVERIFY(s.isVisible());
    // The widget that has the keyboard whenever the window is active.
    QCOMPARE(s.focusWidget(), s.bitBtnInsertDati);
}

// Every text colour the forms set, against the background it is drawn on, at WCAG AA (4.5:1);
// the focus ring, no text, at 3:1.
void TestAccessibilita::textContrast()
{
    startDataEntry();
    TfrmVelmora &s = *f->start;
    TfrmMain &m = *f->main;
    // These lambdas read the palette roles that a label-like widget draws with: WindowText on
    // Window.
    const auto text = [](QWidget *w) { return w->palette().color(QPalette::WindowText); };
    const auto window = [](QWidget *w) { return w->palette().color(QPalette::Window); };
    struct Case
    {
        const char *what;
        QColor foreground;
        QColor background;
        // Text needs 4.5:1. A case can lower this, as the focus ring's case does to 3.
        double minimum = 4.5;
    };
    // The colours are copied while data entry is shown. Later screen changes do not alter cases
    // already in the list.
    QList<Case> cases = {
        {"identity title on its panel", text(m.pnlAlunno), window(m.pnlAlunno)},
        {"scoring title on its panel", text(m.pnlArea), window(m.pnlArea)},
        {"verification title on its panel", text(m.pnlVerifica), window(m.pnlVerifica)},
        {"class title on its panel", text(m.classe()->pnlClasse), window(m.classe()->pnlClasse)},
        {"comparison title on its panel", text(m.confronto()->pnlConfronto),
         window(m.confronto()->pnlConfronto)},
        {"comparison heading", text(m.confronto()->lblVociCambiate), window(m.confronto())},
        {"caption on the screen", text(m.lblNome), window(m.grpBoxAlunno)},
        {"heading on the screen", text(m.lblStatisticaAree), window(m.grpBoxVerifica)},
        {"preview summary heading", text(m.lblRiepilogo), window(m.grpBoxPreview)},
        {"preview name", text(m.lblPreviewNome), window(m.lblPreviewNome)},
        {"low-score warning", text(m.memoWarning), window(m.memoWarning)},
        {"start button", s.bitBtnInsertDati->palette().color(QPalette::ButtonText),
         s.bitBtnInsertDati->palette().color(QPalette::Button)},
        {"program name", text(s.lblTitolo1), lightestBehind(s, s.lblTitolo1)},
        {"purpose", text(s.lblScopo1), lightestBehind(s, s.lblScopo1)},
        {"age line", text(s.lblAnni1), lightestBehind(s, s.lblAnni1)},
        {"focus ring on the picture", s.palette().color(QPalette::Active, QPalette::Highlight).darker(150),
         lightestBehind(s, s.bitBtnInsertDati), 3},
    };
    // The identity must be accepted to reach the scoring fields whose colours follow.
    QTest::keyClicks(m.edtNome, "Anna");
    QTest::keyClicks(m.edtCognome, "Rossi");
    QTest::keyClicks(m.edtAnni, "3");
    QTest::keyClicks(m.edtMesi, "5");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    // One score is typed in each of the three bands (under 10, 10 to 19, 20 to 30).
    const char *const scores[] = {"5", "15", "25"};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(m.edtValori[i], scores[i]);
        // Text and Base are read after typing, so the colours measured are the ones the field
        // shows for that value.
        cases.append({scores[i], m.edtValori[i]->palette().color(QPalette::Text),
                      m.edtValori[i]->palette().color(QPalette::Base), 4.5});
    }
    for (const Case &c : cases) {
        const double ratio = contrast(c.foreground, c.background);
        // Every ratio is logged, passing ones too, so the margins can be seen in the test output.
        qInfo("%s: %s on %s, %.2f:1", c.what, qPrintable(c.foreground.name()), qPrintable(c.background.name()), ratio);
        // The message gives the ratio to two decimals, such as "4.32:1", next to both colours.
        QVERIFY2(ratio >= c.minimum, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                              .arg(c.what, c.foreground.name(), c.background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

void TestAccessibilita::pressReturn()
{
    // The key goes to whichever widget the application has focused. A failed QVERIFY here only
    // leaves this helper; the failure is still recorded.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Return);
}

// Data entry from the start screen to the save screen and back, by keyboard: each screen takes
// the keyboard as it appears, and no hidden control keeps it.
void TestAccessibilita::focusFollowsEachScreen()
{
    TfrmMain &m = *f->main;
    startDataEntry();
    // Focus is only tracked in an active window, so the test waits until the main form is active
    // before checking it.
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QCOMPARE(focusFault(&m, m.edtNome), QString());
    QTest::keyClicks(m.edtNome, "Anna");
    QTest::keyClicks(m.edtCognome, "Rossi");
    QTest::keyClicks(m.edtAnni, "3");
    QTest::keyClicks(m.edtMesi, "5");
    // Focus is moved to OK so that Return presses it, as a keyboard user would after tabbing
    // there.
    m.bitBtnOk->setFocus();
    pressReturn();
    // Five rounds cover the five areas. Each round checks the scoring screen, then the result
    // screen.
    for (int area = 1; area <= 5; ++area) {
        QVERIFY(m.grpBoxDati->isVisible());
        QCOMPARE(focusFault(&m, m.edtValori[0]), QString());
        for (QLineEdit *e : m.edtValori) {
            QTest::keyClicks(e, "15");
            // Tab after each value moves from field to field, so twelve Tabs end on Conferma.
            QTest::keyClick(e, Qt::Key_Tab);
        }
        // Tab from the last score reaches OK.
        QCOMPARE(focusFault(&m, m.bitBtnConferma), QString());
        pressReturn();
        QVERIFY(m.grpBoxStatistiche->isVisible());
        QCOMPARE(focusFault(&m, m.memoProfilo), QString());
        // Return on the result moves on, as it did on "Prosegui".
        pressReturn();
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(focusFault(&m, m.memoProfiloEnd), QString());
    // Return on the histogram's result presses nothing, least of all a hidden button.
    pressReturn();
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QVERIFY(!m.grpBoxDati->isVisible());
    // The Yes answer is queued for the message box that bitBtnFine brings up before the save
    // screen shows.
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(m.bitBtnFine, Qt::LeftButton);
    QVERIFY(m.grpBoxSalva->isVisible());
    QCOMPARE(focusFault(&m, m.edtFileName), QString());
    // Escape on the file name leaves the save screen and returns the keyboard to the histogram's
    // result.
    QTest::keyClick(m.edtFileName, Qt::Key_Escape);
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(focusFault(&m, m.memoProfiloEnd), QString());
}

void TestAccessibilita::openStatistics(const QStringList &files)
{
    TfrmMain &m = *f->main;
    // Two No answers are queued before Statistiche is clicked, and takeShown() clears what was
    // shown, as in verificationChartsDescribeTheGroup.
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    MessageBox::takeShown();
    // The main form is activated so that focus checks and key presses reach it.
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    const QString folder = f->dir.filePath("classe");
    // The folder must already hold the files; callers create it before this call.
    m.dirLstBoxCarica->setDirectory(folder);
    // Each row whose displayed file name appears in the list is added to the selection. An empty
    // list leaves nothing selected.
    for (int row = 0; row < m.fileLstBoxCarica->count(); ++row) {
        if (files.contains(m.fileLstBoxCarica->model()->index(row, 0).data().toString()))
            m.fileLstBoxCarica->setCurrentRow(row, QItemSelectionModel::Select);
    }
}

void TestAccessibilita::focusFollowsTheStatisticsScreens()
{
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    // Both files carry the same surname and name.
    writeUniformProfile(folder + "/b.sav", "Alfa", "Anna", 9, "14-04-2027", {20, 20, 20, 20, 20});
    TfrmMain &m = *f->main;
    openStatistics({"a.sav", "b.sav"});
    // When the chooser opens, the drive choice is the one focused object.
    QCOMPARE(focusFault(&m, m.drvCmbBoxCarica), QString());
    m.bitBtnOkCarica->setFocus();
    pressReturn();
    QVERIFY(m.grpBoxVerifica->isVisible());
    // On the verification screen, focus starts on the heading label, not on a button.
    QCOMPARE(focusFault(&m, m.lblStatisticaAree), QString());
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QCOMPARE(focusFault(&m, m.classe()->tblClasse), QString());
    // A row must be selected before Confronto can open the comparison.
    m.classe()->tblClasse->selectRow(0);
    QTest::mouseClick(m.classe()->bitBtnConfronto, Qt::LeftButton);
    QVERIFY(m.confronto()->isVisible());
    QCOMPARE(focusFault(&m, m.confronto()->grdAree), QString());
    // Escape closes each screen in turn and gives the keyboard back to the control that opened it:
    // first the class table, then the Classe button.
    QTest::keyClick(m.confronto()->grdAree, Qt::Key_Escape);
    QCOMPARE(focusFault(&m, m.classe()->tblClasse), QString());
    QTest::keyClick(m.classe()->tblClasse, Qt::Key_Escape);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(focusFault(&m, m.bitBtnClasse), QString());
}

// A screen reader is told where the teacher is (the screen's name, the focus on its entry) and
// what a score became, whichever way it changed. (The events themselves reach a bridge only on a
// desktop: the end-to-end check hears them through AT-SPI.)
void TestAccessibilita::screensAreNamedAndValuesRead()
{
    TfrmMain &m = *f->main;
    enterIdentity();
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QCOMPARE(nameOf(m.grpBoxDati), QString::fromUtf8("Il sé e l'altro"));
    QCOMPARE(nameOf(m.grpBoxAlunno), QString::fromUtf8("Dati dell'alunno"));

    // Up, typing and pasting each leave the whole value to be read.
    const auto value = [](QLineEdit *e) {
        QAccessibleValueInterface *v = reader(e)->valueInterface();
        return v ? v->currentValue() : QVariant(QStringLiteral("<no value>"));
    };
    // Two Up presses on an empty field give 2, so an empty field counts up from 0. Down then gives
    // 1.
    QTest::keyClick(m.edtValori[0], Qt::Key_Up);
    QTest::keyClick(m.edtValori[0], Qt::Key_Up);
    QCOMPARE(value(m.edtValori[0]), QVariant(2));
    QTest::keyClick(m.edtValori[0], Qt::Key_Down);
    QCOMPARE(value(m.edtValori[0]), QVariant(1));
    QTest::keyClicks(m.edtValori[1], "25");
    QCOMPARE(value(m.edtValori[1]), QVariant(25));
    // insert() changes the text without any key press, which is how a paste reaches the field.
    m.edtValori[2]->insert("7");
    QCOMPARE(value(m.edtValori[2]), QVariant(7));

    // Fields 0 to 2 already hold 1, 25 and 7. The others get 12 so that Conferma accepts the area.
    for (QLineEdit *e : m.edtValori)
        if (e->text().isEmpty())
            QTest::keyClicks(e, "12");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QCOMPARE(nameOf(m.grpBoxStatistiche), QString::fromUtf8("Risultato: Il sé e l'altro"));
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QCOMPARE(nameOf(m.grpBoxDati), QString::fromUtf8("Il corpo e il movimento"));
    // Areas 2 to 5 each get twelve 20s. The final Prosegui opens the histogram, whose name carries
    // the pupil.
    for (int k = 1; k < 5; ++k) {
        for (QLineEdit *e : m.edtValori)
            QTest::keyClicks(e, "20");
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(nameOf(m.grpBoxIstogramma), "Risultati di Rossi Anna");
}

void TestAccessibilita::scoreFieldsSayTheirBand_data()
{
    // Each row gives what is typed, the value a reader should get and the band description it
    // should hear.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("band");
    // An empty field has an invalid QVariant as its value and a description of its own.
    QTest::newRow("empty") << "" << QVariant() << "nessun punteggio";
    // The band edges are tested on both sides: 9/10 and 19/20.
    QTest::newRow("0") << "0" << QVariant(0) << "sotto 10, da 0 a 9";
    QTest::newRow("9") << "9" << QVariant(9) << "sotto 10, da 0 a 9";
    QTest::newRow("10") << "10" << QVariant(10) << "da 10 a 19";
    QTest::newRow("19") << "19" << QVariant(19) << "da 10 a 19";
    QTest::newRow("20") << "20" << QVariant(20) << "da 20 a 30";
    QTest::newRow("30") << "30" << QVariant(30) << "da 20 a 30";
    // A leading zero is read as the number, so "05" is 5 in the lowest band.
    QTest::newRow("05") << "05" << QVariant(5) << "sotto 10, da 0 a 9";
}

void TestAccessibilita::scoreFieldsSayTheirBand()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(QString, band);
    enterIdentity();
    QLineEdit *score = f->main->edtValori[3];
    QTest::keyClicks(score, typed);
    QAccessibleInterface *i = reader(score);
    // A score field is presented as a spin box with a value interface whose maximum is 30.
    QCOMPARE(i->role(), QAccessible::SpinBox);
    QCOMPARE(i->text(QAccessible::Name), QString::fromUtf8("Chiede aiuto all'adulto quando ne ha bisogno"));
    QVERIFY(i->valueInterface());
    QCOMPARE(i->valueInterface()->currentValue(), value);
    QCOMPARE(i->valueInterface()->maximumValue(), QVariant(30));
    QCOMPARE(i->text(QAccessible::Description), band);
}

// Each result screen is read by keyboard in the order it stands: the arrows go through every
// text and chart, Tab from block to block and on to the buttons.
void TestAccessibilita::resultsAreReadInOrder()
{
    TfrmMain &m = *f->main;
    // The fixture leads to an area's result screen.
    f->reachAreaResult();
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QVERIFY(m.memoWarning->isVisible()); // the scores 5, 7 and 9
    // The walk starts at `from`, presses `key` on whatever is focused, and records focus after
    // each press, giving steps + 1 entries.
    const auto walk = [](QWidget *from, Qt::Key key, int steps) {
        QList<QWidget *> seen = {from};
        from->setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            seen.append(QApplication::focusWidget());
        }
        return seen;
    };
    // The last two entries are the same widget, so Down on the last text keeps focus there rather
    // than wrapping.
    QCOMPARE(walk(m.graphArea, Qt::Key_Down, 5),
             QList<QWidget *>({m.graphArea, m.memoData, m.memoEta, m.memoProfilo, m.memoWarning, m.memoWarning}));
    QCOMPARE(walk(m.memoWarning, Qt::Key_Up, 5),
             QList<QWidget *>({m.memoWarning, m.memoProfilo, m.memoEta, m.memoData, m.graphArea, m.graphArea}));
    // Tab skips memoEta, which the arrows visit, and goes from memoData straight to memoProfilo.
    QCOMPARE(walk(m.graphArea, Qt::Key_Tab, 6),
             QList<QWidget *>({m.graphArea, m.memoData, m.memoProfilo, m.memoWarning, m.memoNote, m.bitBtnStampaArea,
                               m.bitBtnProsegui}));
    // What a reader says of them: whole texts, read-only, the chart with its values.
    QCOMPARE(nameOf(m.memoProfilo), m.memoProfilo->text());
    QVERIFY(!m.memoProfilo->text().isEmpty());
    // The profile text takes focus but cannot be edited.
    QVERIFY(reader(m.memoProfilo)->state().focusable);
    QVERIFY(!reader(m.memoProfilo)->state().editable);
    QVERIFY(reader(m.graphArea)->state().focusable);

    // The verification: the means and band counts read with their captions.
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder + "/b.sav", "Beta", "Bruno", 4, "14-11-2026", {20, 20, 20, 20, 20});
    // Prosegui leaves the result screen. Both windows are hidden so that openStatistics starts
    // again from a shown start screen.
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    m.hide();
    f->start->hide();
    openStatistics({"a.sav", "b.sav"});
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QStringList read;
    // Nineteen Down presses give twenty widgets, one for each expected name below.
    for (QWidget *w : walk(m.lblStatisticaAree, Qt::Key_Down, 19))
        read.append(nameOf(w));
    // The means are (10 + 20) / 2 = 15. Each band count is 60: one profile's five areas × 12
    // values. Two profiles of two different names give "bambini: 2".
    QCOMPARE(read, QStringList({QString::fromUtf8("STATISTICA AREE"), "Media del gruppo (profili: 2, bambini: 2)",
                                QString::fromUtf8("Il sé e l'altro: 15"), "Il corpo e il movimento: 15",
                                "I discorsi e le parole: 15", "La conoscenza del mondo: 15",
                                "Immagini, suoni, colori: 15", "Prerequisiti: 15",
                                m.memoStatisticaAree->text(), "Medie delle aree", "VALORI PER FASCIA",
                                "(numero di valori per fascia)", "Valori pari a 0: 0", "Valori da 1 a 5: 0",
                                "Valori da 6 a 10: 60", "Valori da 11 a 15: 0", "Valori da 16 a 20: 60",
                                "Valori da 21 a 25: 0", "Valori da 26 a 30: 0", m.memoStatisticaScansioni->text()}));
    // From the last text, Tab goes to the chart and then to the print button.
    QCOMPARE(walk(m.memoStatisticaScansioni, Qt::Key_Tab, 2),
             QList<QWidget *>({m.memoStatisticaScansioni, m.graphStatScansioni, m.bitBtnStampaVerifica}));
}

// Tab leaves a table for the next control; the arrows stay for the cells.
void TestAccessibilita::tabLeavesEveryTable()
{
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    // Both files carry the same surname and name.
    writeUniformProfile(folder + "/b.sav", "Alfa", "Anna", 9, "14-04-2027", {20, 14, 20, 20, 20});
    TfrmMain &m = *f->main;
    openStatistics({"a.sav", "b.sav"});
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QTableView *table = m.classe()->tblClasse;
    table->setFocus();
    // A current cell is set so that Right has a cell to move from.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Right);
    // Right moves within the table (column 0 to 1) rather than leaving it.
    QCOMPARE(table->currentIndex().column(), 1);
    QTest::keyClick(table, Qt::Key_Tab);
    // Tab leaves the table for Confronto, not for the next cell.
    QCOMPARE(QApplication::focusWidget(), m.classe()->bitBtnConfronto); // the row chosen is Anna's
    // The buttons below, from left to right as they stand.
    TfrmClasse &k = *m.classe();
    QList<QWidget *> buttons;
    // Six Tabs cover the six buttons after Confronto, in the order listed below.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        buttons.append(QApplication::focusWidget());
    }
    QCOMPARE(buttons, QList<QWidget *>({k.bitBtnModifica, k.bitBtnNuovaOsservazione, k.bitBtnDocumento,
                                        k.bitBtnEsportaCsv, k.bitBtnStampaClasse, k.bitBtnIndietro}));
    table->selectRow(0);
    QTest::mouseClick(m.classe()->bitBtnConfronto, Qt::LeftButton);
    TfrmConfronto &c = *m.confronto();
    QVERIFY(c.isVisible());
    // In the comparison, Tab goes from the area grid to the chart and then to the item grid.
    QTest::keyClick(c.grdAree, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.graphConfronto);
    QTest::keyClick(c.graphConfronto, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.grdVoci);
    // Two dates: no date arrows; the buttons from left to right.
    QList<QWidget *> below;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        below.append(QApplication::focusWidget());
    }
    QCOMPARE(below, QList<QWidget *>({c.bitBtnDocumentoPassaggio, c.bitBtnStampaConfronto, c.bitBtnIndietro}));
    // Three Backtabs retrace the three Tabs, so the reverse order matches.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), c.grdVoci);
}

void TestAccessibilita::keyboardSortIsAnnounced()
{
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder + "/b.sav", "Beta", "Bruno", 4, "14-11-2026", {20, 5, 20, 20, 20});
    writeUniformProfile(folder + "/c.sav", "Gamma", "Carla", 4, "14-11-2026", {30, 30, 30, 30, 30});
    TfrmMain &m = *f->main;
    openStatistics({"a.sav", "b.sav", "c.sav"});
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QTableView *table = m.classe()->tblClasse;
    // The class table has the keyboard as soon as its screen opens.
    QVERIFY(table->hasFocus());
    table->setCurrentIndex(table->model()->index(1, 0));
    // Ctrl+Down sorts by the current column, here the surname, from highest to lowest. The current
    // cell moves to row 0 of the same column.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    const auto column = [table](int c) {
        QStringList cells;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            cells.append(table->model()->index(r, c).data().toString());
        return cells;
    };
    QCOMPARE(column(0), QStringList({"Gamma", "Beta", "Alfa"}));
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->currentIndex().column(), 0);
    // The cell now read says its column, its value and the new order.
    QAccessibleInterface *cell = reader(table)->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), "Cognome: Gamma");
    QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf8("ordinati per Cognome, dal più alto"));
    // Ctrl+Up on the second area: lowest first, and a mean below 10 says so.
    table->setCurrentIndex(table->model()->index(0, 5));
    // Ctrl+Up sorts from lowest to highest: Beta (5), Alfa (10), Gamma (30).
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(column(0), QStringList({"Beta", "Alfa", "Gamma"}));
    cell = reader(table)->tableInterface()->cellAt(0, 5);
    // A value under 10 adds "sotto 10" to the cell's name.
    QCOMPARE(cell->text(QAccessible::Name), "Corpo: 5, sotto 10");
    QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf8("ordinati per Corpo, dal più basso"));
}

void TestAccessibilita::refusedOkFocusesTheField_data()
{
    // The row gives the screen and the objectName of the one field left empty. Score fields are
    // named edtValori with a zero-based index, so 11 is the last item and 4 the fifth.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("empty");
    QTest::newRow("identity, no surname") << "identity" << "edtCognome";
    QTest::newRow("identity, no months") << "identity" << "edtMesi";
    QTest::newRow("scoring, last item") << "scoring" << "edtValori11";
    QTest::newRow("scoring, fifth item") << "scoring" << "edtValori4";
}

void TestAccessibilita::refusedOkFocusesTheField()
{
    QFETCH(QString, screen);
    QFETCH(QString, empty);
    TfrmMain &m = *f->main;
    startDataEntry();
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QPushButton *ok = m.bitBtnOk;
    QList<QLineEdit *> fields = {m.edtNome, m.edtCognome, m.edtAnni, m.edtMesi};
    const QStringList typed = {"Anna", "Rossi", "3", "5"};
    // On the scoring screen the identity is accepted first. The fields and the button then switch
    // to the twelve score fields and Conferma.
    if (screen == "scoring") {
        for (int i = 0; i < 4; ++i)
            QTest::keyClicks(fields[i], typed[i]);
        QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
        fields = QList<QLineEdit *>(std::begin(m.edtValori), std::end(m.edtValori));
        ok = m.bitBtnConferma;
    }
    // Every field except the empty one is filled, so exactly one is missing.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i]->objectName() != empty)
            QTest::keyClicks(fields[i], screen == "scoring" ? QString("15") : typed[i]);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    // Exactly one message is shown, and the test then checks where the keyboard went.
    QCOMPARE(MessageBox::takeShown().size(), 1);
    // After the message, focus lands on the field that was left empty.
    QCOMPARE(QApplication::focusWidget()->objectName(), empty);
}

void TestAccessibilita::windowsAreFramesWithTitles()
{
    startDataEntry();
    // All three windows must report the Window role and their title as their name.
    for (QWidget *form : {static_cast<QWidget *>(f->start), static_cast<QWidget *>(f->main), static_cast<QWidget *>(f->print)}) {
        QCOMPARE(roleOf(form), QAccessible::Window);
        QCOMPARE(nameOf(form), form->windowTitle());
    }
    QCOMPARE(nameOf(f->main), "Velmora 3 - Programmazione degli obiettivi didattici");
}

// Under the large-screen factor a screen reader is told where a control lies in the screen's
// own pixels, which is where it clicks and where a magnifier looks.
void TestAccessibilita::extentsFollowTheScale()
{
    startDataEntry();
    TfrmMain &m = *f->main;
    QPushButton *ok = m.bitBtnOk;
    // This is the button's rectangle in screen coordinates at factor 1, and the rect the interface
    // must report before scaling.
    const QRect designed(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    QCOMPARE(reader(ok)->rect(), designed);
    // The scope guard puts factor 1 back even when a QCOMPARE below returns early, so the next
    // test is not left scaled.
    readerbridge::install(2);
    const auto restore = qScopeGuard([] { readerbridge::install(1); });
    // At factor 2 both position and size double. A button at (100, 200) of size 80×30 is reported
    // at (200, 400) with size 160×60.
    QCOMPARE(reader(ok)->rect(), QRect(designed.topLeft() * 2, designed.size() * 2));
    // What lies at a point of the screen is found there, and everything else stays as it was.
    const QRect form = reader(m.grpBoxAlunno)->rect();
    QCOMPARE(form, QRect(m.grpBoxAlunno->mapToGlobal(QPoint(0, 0)) * 2, m.grpBoxAlunno->size() * 2));
    // The lookup takes scaled coordinates. Twice the button's centre must land on the button.
    QAccessibleInterface *atOk = reader(m.grpBoxAlunno)->childAt(designed.center().x() * 2, designed.center().y() * 2);
    QVERIFY(atOk);
    QCOMPARE(atOk->object(), ok);
    // Names and roles do not depend on the factor.
    QCOMPARE(nameOf(ok), "OK");
    QCOMPARE(roleOf(m.edtValori[0]), QAccessible::SpinBox);
    QCOMPARE(roleOf(f->main), QAccessible::Window);
}

// Under the large-screen factor the items of a list lie where they are drawn too.
void TestAccessibilita::listItemsFollowTheScale()
{
    TfrmMain &m = *f->main;
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    openStatistics({"a.sav"});
    readerbridge::install(2);
    const auto restore = qScopeGuard([] { readerbridge::install(1); });
    QListView *files = m.fileLstBoxCarica;
    // visualRect is in viewport coordinates, so it is mapped through viewport(), not through the
    // list itself.
    const QRect row = files->visualRect(files->model()->index(0, 0));
    // Child 0 is the first item, a.sav, the only file in the folder.
    QAccessibleInterface *item = reader(files)->child(0);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), "a.sav");
    QCOMPARE(item->rect(), QRect(files->viewport()->mapToGlobal(row.topLeft()) * 2, row.size() * 2));
}

// A screen reader asks a line edit for the word, letter or line at the cursor on every key:
// each question comes back (at the end of the text too) with the piece and where it lies.
void TestAccessibilita::lineEditPiecesAnswer_data()
{
    // Each row gives the offset, the boundary type, the direction, and the expected piece with its
    // start and end.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("shift"); // -1 before, 0 at, 1 after
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // In "Anna Rossi", "Anna" spans 0 to 4, the space 4 to 5 and "Rossi" 5 to 10.
    const int word = QAccessible::WordBoundary, letter = QAccessible::CharBoundary, line = QAccessible::LineBoundary;
    QTest::newRow("word at the end") << 10 << word << 0 << "Rossi" << 5 << 10;
    QTest::newRow("word at the start") << 0 << word << 0 << "Anna" << 0 << 4;
    QTest::newRow("word before the end") << 10 << word << -1 << " " << 4 << 5;
    // Nothing follows the last word, so the piece is empty and both ends are -1.
    QTest::newRow("word after the last") << 10 << word << 1 << "" << -1 << -1;
    QTest::newRow("sentence at the end") << 10 << int(QAccessible::SentenceBoundary) << 0 << "Anna Rossi" << 0 << 10;
    // At offset 10 there is no letter left: an empty piece at 10..10.
    QTest::newRow("letter at the end") << 10 << letter << 0 << "" << 10 << 10;
    QTest::newRow("letter before the end") << 10 << letter << -1 << "i" << 9 << 10;
    QTest::newRow("letter in the middle") << 5 << letter << 0 << "R" << 5 << 6;
    QTest::newRow("line at the end") << 10 << line << 0 << "Anna Rossi" << 0 << 10;
    // The field has only one line, so nothing comes before it.
    QTest::newRow("line before") << 10 << line << -1 << "" << -1 << -1;
    QTest::newRow("at the cursor") << -2 << word << 0 << "Rossi" << 5 << 10;
}

void TestAccessibilita::lineEditPiecesAnswer()
{
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(int, shift);
    QAccessibleTextInterface *text = typedName();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 10);
    const auto type = QAccessible::TextBoundaryType(boundary);
    // Both ends start at -3, a value no answer uses, so a call that leaves them untouched fails
    // the comparison.
    int start = -3, end = -3;
    const QString piece = shift < 0   ? text->textBeforeOffset(offset, type, &start, &end)
                          : shift > 0 ? text->textAfterOffset(offset, type, &start, &end)
                                      : text->textAtOffset(offset, type, &start, &end);
    // QTEST compares each value with the data column of the same name.
    QTEST(piece, "piece");
    QTEST(start, "start");
    QTEST(end, "end");
}

// A line edit's letters have no attributes, in one run over the whole text: a screen reader
// reads a field up to the end of its last run (a run of no letters lost "Anna Rossi.sav"'s "v").
void TestAccessibilita::lineEditAttributesCoverTheText()
{
    QAccessibleTextInterface *text = typedName();
    QVERIFY(text);
    // The offsets cover the start, the space and the last letter. Each must report one
    // empty-attribute run from 0 to 10.
    for (int offset : {0, 4, 9}) {
        int start = -3, end = -3;
        QCOMPARE(text->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, 10);
    }
}

// A list's current item says it has the focus only while the list has it: a screen reader
// follows one focused object.
void TestAccessibilita::onlyTheFocusedViewsItemIsFocused()
{
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder + "/b.sav", "Beta", "Bruno", 4, "14-11-2026", {20, 20, 20, 20, 20});
    openStatistics({"a.sav"});
    TfrmMain &m = *f->main;
    // The list takes focus, and QVERIFY confirms it did, before its current item is asked.
    m.fileLstBoxCarica->setFocus();
    QVERIFY(m.fileLstBoxCarica->hasFocus());
    // With only a.sav selected, child 0 is the current item.
    QAccessibleInterface *current = reader(m.fileLstBoxCarica)->child(0);
    QVERIFY(current);
    QVERIFY(current->state().focused);
    // The same item interface is asked again after focus moves, so its state is read fresh, not
    // kept.
    m.bitBtnOkCarica->setFocus();
    QVERIFY(!current->state().focused);
    QVERIFY(reader(m.bitBtnOkCarica)->state().focused);
}

// The narrow chooser cuts the preview off: Tab and a screen reader pass it by until it shows.
void TestAccessibilita::previewOutOfSightIsOutOfReach()
{
    // No file is selected, and the preview box starts unchecked.
    openStatistics({});
    TfrmMain &m = *f->main;
    QVERIFY(!m.chkBoxPreview->isChecked());
    QVERIFY(reader(m.memoPreviewProfilo)->state().invisible);
    QVERIFY(reader(m.memoPreviewInfo)->state().invisible);
    m.bitBtnCancelCarica->setFocus();
    // Eight Tab presses from the cancel button must never land on the hidden preview text.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m.memoPreviewProfilo);
    }
    // Checking the box shows the preview to both the screen and a reader. Unchecking it hides it
    // again.
    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    QVERIFY(!reader(m.memoPreviewProfilo)->state().invisible);
    QVERIFY(m.memoPreviewProfilo->isVisible());
    QTest::mouseClick(m.chkBoxPreview, Qt::LeftButton);
    QVERIFY(reader(m.memoPreviewProfilo)->state().invisible);
}

// The printer dialog's choice lists say what they hold, not only their captions.
void TestAccessibilita::printerChoiceIsRead()
{
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own printer dialog, which Windows itself tells screen readers about");
#endif
    // With scripting off, exec runs a modal dialog, which the timer below finds.
    PrinterDialog::setScripted(false);
    QStringList read;
    // The zero timer fires once the dialog's event loop is running. The reference capture of read
    // holds because exec does not return before the timer has run.
    QTimer::singleShot(0, [&read] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QComboBox *choice : dialog->findChildren<QComboBox *>()) {
            // Only visible lists with a choice are recorded, as "description=current text".
            if (choice->isVisible() && !choice->currentText().isEmpty())
                read.append(descriptionOf(choice) + u'=' + choice->currentText());
        }
        // Closing the dialog ends exec without accepting it, which the QVERIFY below expects.
        dialog->close();
    });
    QPrinter printer;
    QVERIFY(!PrinterDialog::exec(&printer, f->start));
    // At least one list must have been read, so an empty dialog does not pass.
    QVERIFY(!read.isEmpty());
    for (const QString &pair : read) {
        // The first and last parts of each pair must match: the description says the current
        // choice.
        const QStringList sides = pair.split(u'=');
        QCOMPARE(sides.first(), sides.last());
    }
}

// QTEST_MAIN builds the QApplication and runs every private slot in declaration order.
QTEST_MAIN(TestAccessibilita)
#include "tst_accessibilita.moc"
