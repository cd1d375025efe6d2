// Later starts of the program hand their profiles to the first, which shows them chosen: one
// window and one round of first-use questions, however many files a file manager opens. The
// first start runs here, on the real forms; the later ones are the real program.
#include "filecontrols.h"
#include "guifixture.h"
#include "istanza.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

QString startMessage(int n)
{
    return shippedText(QStringLiteral("prog.ini"), QStringLiteral("frmVelmora"), QStringLiteral("msg%1").arg(n));
}

QString name(int n)
{
    return QStringLiteral("p%1.sav").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestIstanza : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void laterStartsHandTheirFilesOver_data();
    void laterStartsHandTheirFilesOver();
    void killedFirstLeavesNoLockBehind();
    void filesWaitForTheAssessmentUnderWay();

private:
    QString folder() const { return f->dir.filePath("classe"); }
    QStringList paths(const QStringList &names) const;
    // Starts the program with these files, as a file manager does.
    QProcess *startProgram(const QStringList &names);
    bool allEnded() const;

    std::unique_ptr<GuiFixture> f;
    std::unique_ptr<QTemporaryDir> runtime;
    std::pair<QByteArray, QByteArray> savedTemp;
    std::vector<std::unique_ptr<QProcess>> programs;
};

void TestIstanza::init()
{
    f = std::make_unique<GuiFixture>();
    QDir(f->dir.path()).mkpath("classe");
    for (int n = 1; n <= 25; ++n)
        writeUniformProfile(folder() + '/' + name(n), QStringLiteral("Cognome%1").arg(n), "Nome", 4, "14-11-2026",
                            {n, n, n, n, n});
    // A runtime folder of this test's own: the program started here meets only this test's first.
    runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    // Windows keeps the lock in the temporary folder: the test's own, until cleanup.
    savedTemp = {qgetenv("TMP"), qgetenv("TEMP")};
    qputenv("TMP", QFile::encodeName(QDir::toNativeSeparators(runtime->path())));
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(runtime->path())));
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
}

void TestIstanza::cleanup()
{
    for (auto &p : programs) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    programs.clear();
    f.reset();
    runtime.reset();
    qputenv("TMP", savedTemp.first);
    qputenv("TEMP", savedTemp.second);
}

QStringList TestIstanza::paths(const QStringList &names) const
{
    QStringList out;
    for (const QString &n : names)
        out.append(folder() + '/' + n);
    return out;
}

QProcess *TestIstanza::startProgram(const QStringList &names)
{
    programs.push_back(std::make_unique<QProcess>());
    QProcess *p = programs.back().get();
    p->setWorkingDirectory(f->dir.filePath("programma"));
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(VELMORA_EXE, paths(names));
    return p;
}

bool TestIstanza::allEnded() const
{
    for (const auto &p : programs) {
        if (p->state() != QProcess::NotRunning)
            return false;
    }
    return true;
}

void TestIstanza::laterStartsHandTheirFilesOver_data()
{
    QTest::addColumn<QStringList>("own");            // the first start's files
    QTest::addColumn<QList<QStringList>>("later");   // each later start's files, all started at once
    QTest::newRow("a second start with two files") << QStringList({name(1)})
                                                   << QList<QStringList>({{name(2), name(3)}});
    QList<QStringList> each;
    for (int n = 1; n <= 25; ++n)
        each.append({name(n)});
    QTest::newRow("25 starts with a file each") << QStringList() << each;
}

// Each later start ends at once (a start that kept its files would open a window and wait), and
// the first's chooser has the files of all of them chosen, after one round of questions.
void TestIstanza::laterStartsHandTheirFilesOver()
{
    QFETCH(QStringList, own);
    QFETCH(QList<QStringList>, later);
    IstanzaUnica first(IstanzaUnica::cartellaUtente());
    QVERIFY(first.prima());
    TfrmMain &m = *f->main;
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    f->forms->listenTo(first);
    if (!own.isEmpty()) {
        m.receiveProfiles(paths(own));
        QTRY_VERIFY(m.grpBoxCarica->isVisible());
    }

    QStringList expected = own;
    for (const QStringList &files : later) {
        startProgram(files);
        expected += files;
    }
    expected.sort();
    expected.removeDuplicates();
    // A start that kept its files would wait for ever, so a long limit loses nothing: 25 starts
    // under Wine beside another test took over 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 60000);
    for (const auto &p : programs) {
        // A program that never started has "ended" too.
        QCOMPARE(p->error(), QProcess::UnknownError);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    QTRY_COMPARE(m.fileLstBoxCarica->selectedFileNames(), expected);
    QCOMPARE(m.dirLstBoxCarica->directory(), folder());
    QVERIFY(m.grpBoxCarica->isVisible());
    QVERIFY(m.chkBoxPreview->isChecked());
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({startMessage(1), startMessage(3)}));
    // OK verifies all of them.
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QVERIFY(m.grpBoxVerifica->isVisible());
    QCOMPARE(m.record().numProfili, int(expected.size()));
}

// A Velmora that was killed leaves its lock file behind; the next start takes its place.
void TestIstanza::killedFirstLeavesNoLockBehind()
{
    const QString lock = IstanzaUnica::cartellaUtente() + "/velmora.lock";
    QProcess *killed = startProgram({});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
    killed->kill();
    QVERIFY(killed->waitForFinished(10000));
    QVERIFY(QFile::exists(lock));

    IstanzaUnica first(IstanzaUnica::cartellaUtente());
    QVERIFY(first.prima());
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    f->forms->listenTo(first);
    QProcess *later = startProgram({name(7)});
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 20000);
    QCOMPARE(later->error(), QProcess::UnknownError);
    QCOMPARE(later->exitCode(), 0);
    QTRY_COMPARE(f->main->fileLstBoxCarica->selectedFileNames(), QStringList({name(7)}));
    QCOMPARE(f->main->lblPreviewNome->text(), QString("Cognome7 Nome"));
}

// Files handed over while a child is being assessed wait until the teacher is back at the start
// screen: the scores typed so far are never thrown away.
void TestIstanza::filesWaitForTheAssessmentUnderWay()
{
    TfrmMain &m = *f->main;
    f->startDataEntry();
    QTest::keyClicks(m.edtNome, "Anna");
    m.receiveProfiles(paths({name(4)}));
    QTest::qWait(600);
    QVERIFY(m.grpBoxAlunno->isVisible());
    QCOMPARE(m.edtNome->text(), QString("Anna"));
    QVERIFY(MessageBox::takeShown().isEmpty());

    QTest::mouseClick(m.bitBtnCancel, Qt::LeftButton);
    QTRY_VERIFY(m.grpBoxCarica->isVisible());
    QCOMPARE(m.fileLstBoxCarica->selectedFileNames(), QStringList({name(4)}));
    // The questions were answered when the assessment began.
    QVERIFY(MessageBox::takeShown().isEmpty());
}

QTEST_MAIN(TestIstanza)
#include "tst_istanza.moc"
