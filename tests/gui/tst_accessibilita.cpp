// What a screen reader and a teacher with weak sight or colour vision get from the forms: names,
// roles and descriptions through QAccessible, the contrast of the text, and where the keyboard
// focus goes back to.
#include "formclasse.h"
#include "formconfronto.h"
#include "filecontrols.h"
#include "formstart.h"
#include "graphsv3.h"
#include "guifixture.h"
#include "regole.h"
#include "updown.h"
#include "widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

QAccessibleInterface *reader(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString descriptionOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

QAccessible::Role roleOf(QObject *object)
{
    QAccessibleInterface *i = reader(object);
    return i ? i->role() : QAccessible::NoRole;
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lightest pixel of the title picture behind a label of the start screen: the worst
// background for dark text. The picture is stretched over the whole form.
QColor lightestBehind(const TfrmVelmora &start, const QWidget *label)
{
    const QImage picture = start.imgMain->pixmap().toImage();
    const double sx = double(picture.width()) / start.imgMain->width();
    const double sy = double(picture.height()) / start.imgMain->height();
    const QRect r = label->geometry();
    QColor lightest = Qt::black;
    for (int y = int(r.top() * sy); y < int(r.bottom() * sy); ++y) {
        for (int x = int(r.left() * sx); x < int(r.right() * sx); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (luminance(c) > luminance(lightest))
                lightest = c;
        }
    }
    return lightest;
}

} // namespace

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

private:
    void startDataEntry();
    void enterIdentity();
    std::unique_ptr<GuiFixture> f;
};

void TestAccessibilita::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestAccessibilita::cleanup()
{
    f.reset();
}

void TestAccessibilita::startDataEntry()
{
    f->startDataEntry();
}

void TestAccessibilita::enterIdentity()
{
    f->enterIdentity("5");
}

void TestAccessibilita::fieldsAreNamedByTheirCaptions_data()
{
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
    auto *edit = f->main->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QCOMPARE(nameOf(edit), name);
    QCOMPARE(roleOf(edit), QAccessible::EditableText);
}

void TestAccessibilita::scoringRowsFollowTheArea()
{
    enterIdentity();
    TfrmMain &m = *f->main;
    QCOMPARE(nameOf(m.edtValori[0]), QString::fromUtf8("Si separa serenamente dal familiare all'ingresso a scuola"));
    QCOMPARE(nameOf(m.edtValori[11]), QString::fromUtf8("Conosce il nome di alcuni compagni e delle insegnanti"));
    QCOMPARE(nameOf(m.spdBtnHelp[1]), QString::fromUtf8("Aiuto: Risponde al richiamo del proprio nome"));
    QCOMPARE(roleOf(m.spdBtnHelp[1]), QAccessible::Button);
    // The help, which shows only under a held mouse button, is the button's description.
    QVERIFY2(descriptionOf(m.spdBtnHelp[0]).startsWith(QString::fromUtf8(
                 "Obiettivo : Vivere con serenità il distacco dalla famiglia e affidarsi agli adulti della scuola.\n\n"
                 "Come osservare: Osservare l'arrivo a scuola")),
             qPrintable(descriptionOf(m.spdBtnHelp[0])));
    QCOMPARE(nameOf(m.edtVoci[2]), QString::fromUtf8("Voce 3"));
    const QList<QToolButton *> arrows = m.updValori[4]->findChildren<QToolButton *>();
    QCOMPARE(arrows.size(), 2);
    QCOMPARE(QStringList({nameOf(arrows[0]), nameOf(arrows[1])}), QStringList({"Aumenta", "Diminuisci"}));
    QCOMPARE(roleOf(arrows[0]), QAccessible::Button);

    for (QLineEdit *e : m.edtValori)
        QTest::keyClicks(e, "15");
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QVERIFY(m.grpBoxDati->isVisible());
    QCOMPARE(nameOf(m.edtValori[0]), QString::fromUtf8("Cammina, corre e si ferma con sicurezza"));
    QCOMPARE(nameOf(m.spdBtnHelp[11]), QString::fromUtf8("Aiuto: Mangia in autonomia usando cucchiaio e forchetta"));
    QVERIFY2(descriptionOf(m.spdBtnHelp[0]).startsWith(QString::fromUtf8("Obiettivo : ")), qPrintable(descriptionOf(m.spdBtnHelp[0])));
    QVERIFY(!descriptionOf(m.spdBtnHelp[0]).contains(QString::fromUtf8("distacco dalla famiglia")));
}

void TestAccessibilita::areaChartDescribesTheScores()
{
    enterIdentity();
    TfrmMain &m = *f->main;
    const int scores[12] = {5, 12, 0, 30, 21, 9, 10, 20, 15, 1, 29, 7};
    for (int i = 0; i < 12; ++i)
        QTest::keyClicks(m.edtValori[i], QString::number(scores[i]));
    QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
    QVERIFY(m.grpBoxStatistiche->isVisible());
    QCOMPARE(roleOf(m.graphArea), QAccessible::Chart);
    QCOMPARE(nameOf(m.graphArea), QString::fromUtf8("Il sé e l'altro - Rossi Anna"));
    const QString description = descriptionOf(m.graphArea);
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
    QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(nameOf(m.graphIstoArea[0]), QString::fromUtf8("Il sé e l'altro"));
    QVERIFY2(descriptionOf(m.graphIstoArea[0])
                 .startsWith(QString::fromUtf8("Si separa serenamente dal familiare all'ingresso a scuola: 5; ")),
             qPrintable(descriptionOf(m.graphIstoArea[0])));
    QVERIFY2(descriptionOf(m.graphIstoArea[1]).startsWith(QString::fromUtf8("Cammina, corre e si ferma con sicurezza: 20; ")),
             qPrintable(descriptionOf(m.graphIstoArea[1])));
    QCOMPARE(nameOf(m.graphIstogramma), "Medie delle aree");
    // Area 1 sums to 159, the others to 240: means 13 and 20; area 6 from areas 2 and 3.
    QCOMPARE(descriptionOf(m.graphIstogramma),
             QString::fromUtf8("Il sé e l'altro: 13; Il corpo e il movimento: 20; I discorsi e le parole: 20; "
                               "La conoscenza del mondo: 20; Immagini, suoni, colori: 20; Prerequisiti: 20"));
}

void TestAccessibilita::verificationChartsDescribeTheGroup()
{
    const QString folder = f->dir.filePath("classe");
    QDir().mkpath(folder);
    writeUniformProfile(folder + "/a.sav", "Alfa", "Anna", 4, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder + "/b.sav", "Beta", "Bruno", 4, "14-11-2026", {20, 20, 20, 20, 20});
    writeUniformProfile(folder + "/c.sav", "Gamma", "Carla", 4, "14-11-2026", {30, 0, 5, 15, 26});
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    MessageBox::takeShown();
    TfrmMain &m = *f->main;
    m.dirLstBoxCarica->setDirectory(folder);
    QCOMPARE(m.fileLstBoxCarica->count(), 3);

    m.fileLstBoxCarica->setCurrentRow(0, QItemSelectionModel::Select);
    m.fileLstBoxCarica->setCurrentRow(1, QItemSelectionModel::Select);
    m.fileLstBoxCarica->setCurrentRow(2, QItemSelectionModel::Select);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(roleOf(m.graphStatAree), QAccessible::Chart);
    QCOMPARE(nameOf(m.graphStatAree), "Medie delle aree");
    QCOMPARE(descriptionOf(m.graphStatAree),
             QString::fromUtf8("Il sé e l'altro: 20; Il corpo e il movimento: 10; I discorsi e le parole: 11; "
                               "La conoscenza del mondo: 15; Immagini, suoni, colori: 18; Prerequisiti: 10"));
    QCOMPARE(nameOf(m.graphStatScansioni), "Valori per fascia");
    QCOMPARE(descriptionOf(m.graphStatScansioni), QString::fromUtf8("Valori pari a 0: 12; Valori da 1 a 5: 12; Valori da 6 a 10: 60; Valori da 11 a 15: 12; "
                                      "Valori da 16 a 20: 60; Valori da 21 a 25: 0; Valori da 26 a 30: 24"));
    // The bars are labelled with their means, the legend with the areas' short names.
    m.graphStatAree->setThisPoint(2);
    QCOMPARE(m.graphStatAree->labelText(), "10");
    QCOMPARE(m.graphStatAree->legendText(), "Corpo");

    // A second verification replaces the descriptions.
    QTest::mouseClick(m.bitBtnNuovaVerifica, Qt::LeftButton);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    m.dirLstBoxCarica->setDirectory(folder);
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
    const std::pair<QWidget *, const char *> named[] = {
        {m.dirLstBox, "Cartelle"},         {m.dirLstBoxCarica, "Cartelle"},   {m.fileLstBox, "Profili"},
        {m.fileLstBoxCarica, "Profili"},   {m.memoPreviewProfilo, "Profilo"}, {m.imgWarning, "Attenzione"},
        {m.graphIstogramma, "Medie delle aree"}, {m.graphIstoArea[5], "Prerequisiti della letto-scrittura"},
    };
    for (const auto &[widget, name] : named)
        QCOMPARE(nameOf(widget), QString::fromUtf8(name));
    // Qt on Linux reads a combo box's choice as its name; the name given is what other systems read,
    // so the description says it too.
    for (QWidget *drives : {static_cast<QWidget *>(m.drvCmbBox), static_cast<QWidget *>(m.drvCmbBoxCarica)}) {
        QCOMPARE(drives->accessibleName(), QString::fromUtf8("Unità"));
        QCOMPARE(descriptionOf(drives), QString::fromUtf8("Unità"));
    }
    // Buttons are named by their captions.
    QCOMPARE(nameOf(m.bitBtnOkCarica), "OK");
    QCOMPARE(nameOf(f->start->bitBtnInsertDati), "Inserimento dati");
}

void TestAccessibilita::decorationsAreNotRead()
{
    f->start->show();
    const TfrmVelmora &s = *f->start;
    // The shadows, the title picture and the border around a preview value only decorate.
    auto *border = f->main->findChild<QWidget *>("shpPreviewNome");
    QVERIFY(border);
    for (QWidget *decoration : std::initializer_list<QWidget *>{s.lblTitolo2, s.lblScopo2, s.lblAnni2, s.imgMain, border}) {
        QAccessibleInterface *i = reader(decoration);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), QString());
        QVERIFY(i->state().invisible);
    }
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
    QVERIFY(QTest::qWaitForWindowActive(&m));
    for (QWidget *control : {static_cast<QWidget *>(m.bitBtnOkCarica), static_cast<QWidget *>(m.chkBoxPreview),
                             static_cast<QWidget *>(m.drvCmbBoxCarica), static_cast<QWidget *>(m.bitBtnCancelCarica)}) {
        control->setFocus(Qt::TabFocusReason);
        auto *ring = m.grpBoxCarica->findChild<QFocusFrame *>();
        QVERIFY2(ring && ring->isVisible() && ring->widget() == control, qPrintable(control->objectName()));
        // Just left of the control, half-way down: the ring, drawn over the screen's grey.
        const QPoint left = control->geometry().topLeft() + QPoint(-1, control->height() / 2);
        QCOMPARE(m.grpBoxCarica->grab().toImage().pixel(left),
                 m.palette().color(QPalette::Active, QPalette::Highlight).darker(150).rgb());
    }
    m.showOnly(m.grpBoxSalva);
    m.edtFileName->setFocus(Qt::TabFocusReason);
    QVERIFY(m.edtFileName->hasFocus());
    for (auto *ring : m.findChildren<QFocusFrame *>())
        QVERIFY(!ring->isVisible());
}

void TestAccessibilita::firstStartButtonHasFocusAfterReturning_data()
{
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
    QTest::keyClick(mode, Qt::Key_Return);
    QVERIFY(!s.isVisible());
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
    const auto text = [](QWidget *w) { return w->palette().color(QPalette::WindowText); };
    const auto window = [](QWidget *w) { return w->palette().color(QPalette::Window); };
    struct Case
    {
        const char *what;
        QColor foreground;
        QColor background;
        double minimum = 4.5;
    };
    QList<Case> cases = {
        {"identity title on its panel", text(m.pnlAlunno), window(m.pnlAlunno)},
        {"scoring title on its panel", text(m.pnlArea), window(m.pnlArea)},
        {"verification title on its panel", text(m.pnlVerifica), window(m.pnlVerifica)},
        {"class title on its panel", text(m.grpBoxClasse->pnlClasse), window(m.grpBoxClasse->pnlClasse)},
        {"comparison title on its panel", text(m.grpBoxConfronto->pnlConfronto),
         window(m.grpBoxConfronto->pnlConfronto)},
        {"comparison heading", text(m.grpBoxConfronto->lblVociCambiate), window(m.grpBoxConfronto)},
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
    QTest::keyClicks(m.edtNome, "Anna");
    QTest::keyClicks(m.edtCognome, "Rossi");
    QTest::keyClicks(m.edtAnni, "3");
    QTest::keyClicks(m.edtMesi, "5");
    QTest::mouseClick(m.bitBtnOk, Qt::LeftButton);
    const char *const scores[] = {"5", "15", "25"};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(m.edtValori[i], scores[i]);
        cases.append({scores[i], m.edtValori[i]->palette().color(QPalette::Text),
                      m.edtValori[i]->palette().color(QPalette::Base), 4.5});
    }
    for (const Case &c : cases) {
        const double ratio = contrast(c.foreground, c.background);
        qInfo("%s: %s on %s, %.2f:1", c.what, qPrintable(c.foreground.name()), qPrintable(c.background.name()), ratio);
        QVERIFY2(ratio >= c.minimum, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                              .arg(c.what, c.foreground.name(), c.background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

QTEST_MAIN(TestAccessibilita)
#include "tst_accessibilita.moc"
