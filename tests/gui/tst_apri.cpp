// A profile opened from outside the program ("velmora FILE", the file manager): statistics mode
// on the file's folder, with the file chosen and previewed, after the first-use questions.
#include "filecontrols.h"
#include "guifixture.h"
#include "inifile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Writes a saved profile whose five stored areas each hold twelve items equal to level, so b.sav,
// written with 20, shows 20 as its first area mean in the preview.
void writeProfile(const QString &path, const QString &cognome, const QString &nome, int level)
{
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, 4);
    r.impostaData("14-11-2026");
    for (int k = 0; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, QString::number(level)));
    // Area 6 is computed from items already stored, so it must come after the loop that fills the
    // five areas.
    r.calcolaArea6();
    r.impostaProfilo("Profilo.");
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    // QVERIFY inside this void helper returns only from the helper, but the failure is still
    // recorded against the running test.
    QVERIFY(ini.commit());
}

QString startMessage(int n)
{
    // Expected start-up texts come from key msgN of section frmVelmora in the shipped prog.ini, so
    // the test follows the shipped wording.
    return shippedText(QStringLiteral("prog.ini"), QStringLiteral("frmVelmora"), QStringLiteral("msg%1").arg(n));
}

} // namespace

class TestApri : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAfterTheFirstUseQuestions_data();
    void opensAfterTheFirstUseQuestions();
    void fileNotInTheList_data();
    void fileNotInTheList();

private:
    QString folder() const { return f->dir.filePath("classe"); }
    std::unique_ptr<GuiFixture> f;
};

// Each test gets a fresh fixture; the empty folder sotto exists only so that the roundabout row's
// "sotto/.." can be resolved.
void TestApri::init()
{
    f = std::make_unique<GuiFixture>();
    QDir(f->dir.path()).mkpath("classe/sotto");
    writeProfile(folder() + "/a.sav", "Alfa", "Anna", 10);
    writeProfile(folder() + "/b.sav", "Beta", "Bruno", 20);
    writeProfile(folder() + "/c.sav", "Gamma", "Carla", 30);
    writeProfile(folder() + "/profilo.txt", "Delta", "Dario", 15);
    // rotto.sav has the .sav name but holds no profile, so the chooser lists it while reading it
    // is refused.
    f->write("classe/rotto.sav", "[X]\r\nanni=4\r\n");
    // The start window is shown first so that the test can check that opening a profile hides it.
    f->start->show();
}

void TestApri::cleanup()
{
    f.reset();
}

void TestApri::opensAfterTheFirstUseQuestions_data()
{
    QTest::addColumn<QString>("path"); // relative paths are taken from the program's folder
    QTest::addColumn<bool>("colours");
    QTest::newRow("absolute") << "classe/b.sav" << true;
    QTest::newRow("relative") << "../classe/b.sav" << false;
    QTest::newRow("roundabout") << "classe/sotto/../b.sav" << false;
    QTest::newRow("native separators") << QDir::toNativeSeparators("classe/b.sav") << true;
}

void TestApri::opensAfterTheFirstUseQuestions()
{
    QFETCH(QString, path);
    QFETCH(bool, colours);
    // Every row except the one beginning with ".." is made absolute under the fixture directory,
    // using native separators.
    if (!path.startsWith(".."))
        path = QDir::toNativeSeparators(f->dir.path() + '/') + path;
    TfrmMain &m = *f->main;
    // Answers are consumed in order: the first goes to startMessage(1) and the second to
    // startMessage(3), which decides drawStyle (Yes gives 1, No gives 0).
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(colours ? MessageBox::Yes : MessageBox::No);

    m.openProfile(path);

    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({startMessage(1), startMessage(3)}));
    QCOMPARE(m.drawStyle, colours ? 1 : 0);
    QVERIFY(!f->start->isVisible());
    QVERIFY(m.grpBoxCarica->isVisible());
    QCOMPARE(m.dirLstBoxCarica->directory(), folder());
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames(), QStringList({"b.sav"}));
    QCOMPARE(m.fileLstBoxCarica->fileName(), folder() + "/b.sav");
    QVERIFY(m.chkBoxPreview->isChecked());
    QCOMPARE(m.grpBoxCarica->width(), 586);
    QCOMPARE(m.lblPreviewNome->text(), QString("Beta Bruno"));
    QCOMPARE(m.lblPreviewMediaArea[0]->text(), QString("20"));

    // The chosen file is the group OK verifies, and the chooser works on as usual.
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    // Confirming the chosen file raises no message box and goes straight to verification.
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(m.grpBoxVerifica->isVisible());
}

void TestApri::fileNotInTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("preview"); // empty: refused with a warning naming the file
    QTest::newRow("not a profile") << "classe/rotto.sav" << true << "";
    QTest::newRow("missing file") << "classe/z.sav" << false << "";
    QTest::newRow("missing folder") << "nessuna/z.sav" << false << "";
    QTest::newRow("a profile by another name") << "classe/profilo.txt" << false << "Delta Dario";
}

void TestApri::fileNotInTheList()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QFETCH(QString, preview);
    TfrmMain &m = *f->main;
    // The path is absolute, so the missing-folder row names a folder that was never created.
    const QString path = f->dir.filePath(name);

    m.openProfile(path);

    auto shown = MessageBox::takeShown();
    // The two first-use questions always come first, whatever the file turns out to be; only the
    // remaining messages concern the file.
    QCOMPARE(shownTexts(shown.mid(0, 2)), QStringList({startMessage(1), startMessage(3)}));
    shown = shown.mid(2);
    if (preview.isEmpty()) {
        // The warning is catalogue message 11 followed by the full path, quoted and in native
        // separators.
        QCOMPARE(shownTexts(shown), QStringList({catalogueMessage(11) + " '" + QDir::toNativeSeparators(path) + "'"}));
        QCOMPARE(shown.first().kind, MessageBox::Warning);
    } else {
        QVERIFY(shown.isEmpty());
        QCOMPARE(m.lblPreviewNome->text(), preview);
    }
    QVERIFY(m.grpBoxCarica->isVisible());
    QVERIFY(m.chkBoxPreview->isChecked());
    // Only rotto.sav ends up selected; the other rows leave the selection empty, although
    // profilo.txt is still previewed.
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames(), listed ? QStringList({QFileInfo(path).fileName()}) : QStringList());
    // The missing-folder row skips this check, because its directory does not exist.
    if (!name.startsWith("nessuna"))
        QCOMPARE(m.dirLstBoxCarica->directory(), folder());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestApri)
#include "tst_apri.moc"
