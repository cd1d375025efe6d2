// The shipped texts fit the controls that show them: the verification's advice in its two memos
// in the largest combinations the rules give together, the profile texts, the item helps, and
// the area names in their labels.
#include "guifixture.h"

#include "application.h"
#include "content.h"
#include "regole.h"
#include "widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>

namespace {

// Where a memo lays out its text: inside frame and margin, and past the indent that a framed
// label keeps on its aligned sides (left and top) when none is set.
QRect textRoom(const Memo *memo)
{
    const int m = memo->margin();
    QRect room = memo->contentsRect().adjusted(m, m, -m, -m);
    int indent = memo->indent();
    if (indent < 0 && memo->frameWidth() > 0)
        indent = memo->fontMetrics().horizontalAdvance(u'x') / 2 - m;
    if (indent > 0)
        room.adjust(indent, indent, 0, 0);
    return room;
}

int laidOutHeight(const Memo *memo, int width)
{
    return memo->fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, memo->text()).height();
}

// Fails with the memo's name, the text and both heights when the text is taller than the room.
void verifyFits(const Memo *memo)
{
    const QRect room = textRoom(memo);
    QVERIFY2(room.width() > 100, qPrintable(memo->objectName()));
    const int height = laidOutHeight(memo, room.width());
    QVERIFY2(height <= room.height(), qPrintable(QStringLiteral("%1: %2 px of text in %3 px\n%4")
                                                     .arg(memo->objectName())
                                                     .arg(height)
                                                     .arg(room.height())
                                                     .arg(memo->text())));
}

// As the verification screen fills a memo: one line per text, in the rules' order. Each text
// must also take a single line of the memo, which keeps four or five of them readable.
void showTexts(Memo *memo, const IniSection &section, const QStringList &keys)
{
    memo->clear();
    const int width = textRoom(memo).width();
    for (const QString &k : keys) {
        const QString text = section.value(k);
        QVERIFY2(!text.isEmpty(), qPrintable(k));
        const int advance = memo->fontMetrics().horizontalAdvance(text);
        QVERIFY2(advance <= width, qPrintable(QStringLiteral("%1: %2 px in %3 px").arg(k).arg(advance).arg(width)));
        memo->appendLine(text);
    }
}

IniSection shippedSection(const char *name)
{
    return IniFile(QStringLiteral(VELMORA_CONTENT_DIR "/profili.ini")).readSection(QString::fromLatin1(name));
}

} // namespace

class TestTesti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statisticaAree_data();
    void statisticaAree();
    void statisticaScansioni_data();
    void statisticaScansioni();
    void areaProfiles();
    void overallProfiles();
    void itemHelps();
    void areaNamesFitTheirLabels();

private:
    std::unique_ptr<GuiFixture> f;
};

void TestTesti::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestTesti::cleanup()
{
    f.reset();
}

// One of p1-p3 always shows (the overall mean), and p4, p5, p6 can all hold with any of them: a
// group strong in Sé e altro and Corpo, weak in Parole and Mondo, with Immagini low too. Each row
// checks on its example group that the rules do give that combination.
void TestTesti::statisticaAree_data()
{
    QTest::addColumn<QList<int>>("sums");
    QTest::addColumn<int>("profiles");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("mean up to 15") << QList<int>{30, 30, 5, 0, 5, 0} << 1 << QStringList{"p1", "p4", "p5", "p6"};
    QTest::newRow("mean 15 to 18") << QList<int>{30, 30, 9, 5, 11, 0} << 1 << QStringList{"p2", "p4", "p5", "p6"};
    QTest::newRow("mean over 18") << QList<int>{60, 60, 38, 20, 28, 0} << 2 << QStringList{"p3", "p4", "p5", "p6"};
}

void TestTesti::statisticaAree()
{
    QFETCH(QList<int>, sums);
    QFETCH(int, profiles);
    QFETCH(QStringList, keys);
    const qint32 somme[6] = {sums[0], sums[1], sums[2], sums[3], sums[4], sums[5]};
    QCOMPARE(regole::chiaviStatisticaAree(somme, profiles), keys);
    showTexts(f->main->memoStatisticaAree, shippedSection("statistica aree"), keys);
    if (QTest::currentTestFailed())
        return;
    verifyFits(f->main->memoStatisticaAree);
}

// The largest combinations of the band texts: p1 excludes p5 and p6, p5 excludes p7 and p2
// excludes p6, which leaves these four; every other combination is part of one of them.
void TestTesti::statisticaScansioni_data()
{
    QTest::addColumn<QList<int>>("bands");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("many 26-30") << QList<int>{0, 0, 0, 20, 27, 0, 73} << QStringList{"p1", "p2", "p3", "p4", "p7"};
    QTest::newRow("1-5 and 26-30") << QList<int>{0, 68, 0, 25, 28, 0, 59} << QStringList{"p2", "p3", "p4", "p5"};
    QTest::newRow("11-20 with some low") << QList<int>{6, 7, 0, 23, 24, 0, 0} << QStringList{"p3", "p4", "p5", "p6"};
    QTest::newRow("11-20 only") << QList<int>{1, 0, 0, 21, 38, 0, 0} << QStringList{"p3", "p4", "p6", "p7"};
}

void TestTesti::statisticaScansioni()
{
    QFETCH(QList<int>, bands);
    QFETCH(QStringList, keys);
    qint32 scansioni[7];
    for (int b = 0; b < 7; ++b)
        scansioni[b] = bands[b];
    QCOMPARE(regole::chiaviStatisticaScansioni(scansioni), keys);
    showTexts(f->main->memoStatisticaScansioni, shippedSection("statistica scansioni"), keys);
    if (QTest::currentTestFailed())
        return;
    verifyFits(f->main->memoStatisticaScansioni);
}

void TestTesti::areaProfiles()
{
    const IniSection area = shippedSection("area");
    for (const int code : regole::codiciArea) {
        widgets::setFirstLine(f->main->memoProfilo, area.value(QStringLiteral("p%1").arg(code)));
        verifyFits(f->main->memoProfilo);
        if (QTest::currentTestFailed())
            return;
    }
    // The form puts the warning in at creation.
    QCOMPARE(f->main->memoWarning->text(), area.value(u"p3"));
    verifyFits(f->main->memoWarning);
}

// Every opening (or none) with all three comparisons and each closing text: more than the rules
// ever join, so every real profile is shorter.
void TestTesti::overallProfiles()
{
    const IniSection generale = shippedSection("generale");
    const QStringList openings = {"", "p1", "p8", "p6", "p9", "p4", "p10", "p5", "p7"};
    for (const QString &opening : openings) {
        for (const char *closing : {"p12", "p13", "p14", "p15"}) {
            regole::ChiaviGenerale keys;
            keys.apertura = opening;
            keys.seguenti = QStringList{"p11", "p3", "p2", QString::fromLatin1(closing)};
            widgets::setFirstLine(f->main->memoProfiloEnd, regole::componiProfilo(keys, generale));
            verifyFits(f->main->memoProfiloEnd);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestTesti::itemHelps()
{
    TfrmMain &m = *f->main;
    // The panel is laid out when shown; its size is set at creation.
    m.pnlHelp->layout()->activate();
    for (int n = 1; n <= content::numAreeFile; ++n) {
        const QString path = content::percorsoArea(f->programDir() + u'/', n);
        content::Area area;
        QVERIFY(content::leggiArea(path, area));
        for (const QString &voce : area.voci) {
            m.memoHelp->clear();
            m.memoHelp->appendLine(content::testoAiuto(content::aiutoVoce(path, voce)));
            QVERIFY2(m.memoHelp->text().contains(QLatin1String("Punteggio")), qPrintable(voce));
            verifyFits(m.memoHelp);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestTesti::areaNamesFitTheirLabels()
{
    TfrmMain &m = *f->main;
    QList<QLabel *> labels;
    for (int k = 0; k < 6; ++k)
        labels << m.lblArea[k] << m.lblPreviewArea[k];
    for (const QLabel *l : labels) {
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
        const int width = l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(width <= l->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: '%2' %3 px in %4 px")
                                .arg(l->objectName(), l->text())
                                .arg(width)
                                .arg(l->contentsRect().width())));
    }
}

int main(int argc, char *argv[])
{
    VelmoraApplication app(argc, argv);
    app.setUpFontsAndLanguage();
    TestTesti test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_testi.moc"
