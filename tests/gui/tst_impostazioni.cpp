// The settings screen of the start screen, and the first start's questions it remembers.
#include "formimpostazioni.h"
#include "guifixture.h"
#include "screenscale.h"

#include <QCheckBox>
#include <QComboBox>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Each test gets a fresh GuiFixture in init and drops it in cleanup, so no settings file carries
// over between tests; within a test, restart() rebuilds the forms on the same directory so saved
// settings are read back.
class TestImpostazioni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settingsAreKeptForTheNextStart();
    void escapeKeepsTheFileAsItWas();
    void questionsComeOnce();
    void questionsAgainWhenThePrinterIsGone();
    void unusableSettingsFile_data();
    void unusableSettingsFile();

private:
    // The settings file lives under the fixture's directory, so tests can write it by hand before
    // a restart and read its bytes afterwards.
    QString settingsFile() const { return f->dir.filePath(QStringLiteral("config/Velmora/velmora.ini")); }
    QByteArray settingsBytes() const;
    // The program closed and started again on the same settings file.
    void restart();
    TfrmImpostazioni *openSettings();
    std::unique_ptr<GuiFixture> f;
};

void TestImpostazioni::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestImpostazioni::cleanup()
{
    f.reset();
}

// An empty array stands for a file that could not be opened, for example when a folder or nothing
// at all stands at its place.
QByteArray TestImpostazioni::settingsBytes() const
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The old forms are destroyed before the new ones are built, and start, main and print are all
// repointed, because the tests reach the forms only through these pointers, which would otherwise
// refer to destroyed forms.
void TestImpostazioni::restart()
{
    f->forms.reset();
    f->forms = std::make_unique<VelmoraForms>(f->programDir());
    f->start = &f->forms->start;
    f->main = &f->forms->frmMain();
    f->print = &f->forms->print;
}

// Returns nullptr when the dialog did not show, so each caller's QVERIFY(d) fails rather than
// driving a hidden dialog.
TfrmImpostazioni *TestImpostazioni::openSettings()
{
    f->start->show();
    QTest::mouseClick(f->start->bitBtnImpostazioni, Qt::LeftButton);
    TfrmImpostazioni *dialog = f->start->impostazioni();
    return dialog->isVisible() ? dialog : nullptr;
}

void TestImpostazioni::settingsAreKeptForTheNextStart()
{
    TfrmImpostazioni *d = openSettings();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Impostazioni"));
    QCOMPARE(d->edtScuola->text(), QString());
    QCOMPARE(d->cmbScala->currentText(), QStringLiteral("Automatica"));
    QCOMPARE(d->cmbStampante->currentText(), QStringLiteral("Stampante predefinita del sistema"));
    QTest::keyClicks(d->edtScuola, "Scuola dell'infanzia \"Gianni Rodari\"");
    QTest::keyClicks(d->edtSezione, "Girasoli");
    QTest::keyClicks(d->edtAnnoScolastico, "2026/2027");
    QTest::keyClicks(d->edtInsegnanti, "Anna Bianchi, Lucia Verdi");
    // The click lands 6 pixels from the left edge at half height, on the box itself rather than
    // the caption.
    QTest::mouseClick(d->chkBoxColori, Qt::LeftButton, {}, QPoint(6, d->chkBoxColori->height() / 2));
    QVERIFY(d->chkBoxColori->isChecked());
    d->cmbScala->setFocus();
    // From "Automatica", two Down presses reach "1,5", the third entry of the list.
    QTest::keyClick(d->cmbScala, Qt::Key_Down);
    QTest::keyClick(d->cmbScala, Qt::Key_Down);
    QCOMPARE(d->cmbScala->currentText(), QStringLiteral("1,5"));
    // Return in a line edit accepts the dialog as OK does, closing it and saving.
    QTest::keyClick(d->edtInsegnanti, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(MessageBox::takeShown().size(), 0);
    // From now on the questions of the first start are answered.
    QTest::mouseClick(f->start->bitBtnInsertDati, Qt::LeftButton);
    // No question box: the choices made in the dialog answer the first start's questions, and the
    // ticked colour box gives drawStyle 1.
    QCOMPARE(MessageBox::takeShown().size(), 0);
    QCOMPARE(f->main->drawStyle, qint16(1));

    restart();
    // The scale chosen before restart is read back from the file when the forms are built again.
    QCOMPARE(screenscale::chosen(), 1.5);
    d = openSettings();
    QVERIFY(d);
    QCOMPARE(d->edtScuola->text(), QStringLiteral("Scuola dell'infanzia \"Gianni Rodari\""));
    QCOMPARE(d->edtSezione->text(), QStringLiteral("Girasoli"));
    QCOMPARE(d->edtAnnoScolastico->text(), QStringLiteral("2026/2027"));
    QCOMPARE(d->edtInsegnanti->text(), QStringLiteral("Anna Bianchi, Lucia Verdi"));
    QVERIFY(d->chkBoxColori->isChecked());
    QCOMPARE(d->cmbScala->currentText(), QStringLiteral("1,5"));
    // Annulla closes without a change; the answers saved earlier still keep the questions away on
    // the statistics path.
    QTest::mouseClick(d->bitBtnAnnulla, Qt::LeftButton);
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    QCOMPARE(MessageBox::takeShown().size(), 0);
    QCOMPARE(f->main->drawStyle, qint16(1));
}

void TestImpostazioni::escapeKeepsTheFileAsItWas()
{
    QVERIFY(QDir().mkpath(f->dir.filePath(QStringLiteral("config/Velmora"))));
    // Written with CRLF line endings; after Escape the file must be byte for byte the same, so
    // cancelling never rewrites it.
    f->write(QStringLiteral("config/Velmora/velmora.ini"), "[schermo]\r\nscala=3\r\n");
    TfrmImpostazioni *d = openSettings();
    QVERIFY(d);
    // A size written by hand is offered as it is.
    QCOMPARE(d->cmbScala->currentText(), QStringLiteral("3"));
    QTest::keyClicks(d->edtScuola, "Rodari");
    QTest::keyClick(d->edtScuola, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(settingsBytes(), QByteArray("[schermo]\r\nscala=3\r\n"));
    // OK without a change keeps the size.
    d = openSettings();
    QVERIFY(d);
    QCOMPARE(d->edtScuola->text(), QString());
    // OK with nothing changed must keep the hand-written size 3 rather than replace it with one of
    // the listed choices.
    QTest::mouseClick(d->bitBtnOk, Qt::LeftButton);
    QCOMPARE(screenscale::chosen(), 3.0);
}

void TestImpostazioni::questionsComeOnce()
{
    f->start->show();
    // Queued answers are taken in the order the boxes appear: No to the first question (msg1), Yes
    // to the second (msg3).
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::Yes);
    QTest::mouseClick(f->start->bitBtnInsertDati, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({shippedText("prog.ini", "frmVelmora", "msg1"), shippedText("prog.ini", "frmVelmora", "msg3")}));
    QCOMPARE(f->main->drawStyle, qint16(1));

    restart();
    f->start->show();
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    QCOMPARE(MessageBox::takeShown().size(), 0);
    QCOMPARE(f->main->drawStyle, qint16(1));
    // The settings screen shows the answers given.
    f->main->hide();
    TfrmImpostazioni *d = openSettings();
    QVERIFY(d);
    QVERIFY(d->chkBoxColori->isChecked());
    // Index 0 is the "Stampante predefinita del sistema" entry seen in the first test.
    QCOMPARE(d->cmbStampante->currentIndex(), 0);
}

void TestImpostazioni::questionsAgainWhenThePrinterIsGone()
{
    QVERIFY(QDir().mkpath(f->dir.filePath(QStringLiteral("config/Velmora"))));
    // Even with risposto=1, a saved printer that is not found brings both questions back; two No
    // answers then give drawStyle 0, and the file is rewritten with colori=0 and without the old
    // printer name.
    f->write(QStringLiteral("config/Velmora/velmora.ini"),
             "[stampa]\r\nstampante=Stampante della biblioteca, tolta\r\ncolori=1\r\nrisposto=1\r\n");
    restart();
    f->start->show();
    MessageBox::queueAnswer(MessageBox::No);
    MessageBox::queueAnswer(MessageBox::No);
    QTest::mouseClick(f->start->bitBtnInsertDati, Qt::LeftButton);
    QCOMPARE(MessageBox::takeShown().size(), 2);
    QCOMPARE(f->main->drawStyle, qint16(0));
    QVERIFY(settingsBytes().contains("colori=0"));
    QVERIFY(!settingsBytes().contains("biblioteca"));
}

void TestImpostazioni::unusableSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO") << "fifo";
#endif
}

// The program starts whatever stands at the settings file's place, asks the questions, and
// says so when the settings screen cannot keep what she chose.
void TestImpostazioni::unusableSettingsFile()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(f->dir.filePath(QStringLiteral("config/Velmora"))));
    if (kind == u"garbage") {
        QByteArray bytes;
        // A fixed run of 2000 bytes, the same on every run.
        for (int i = 0; i < 2000; ++i)
            bytes.append(char((i * 37 + 11) % 256));
        f->write(QStringLiteral("config/Velmora/velmora.ini"), bytes);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
#ifdef Q_OS_UNIX
        // Only Unix has the "fifo" row, so this branch runs only where mkfifo exists; the mode
        // lets only the owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
#endif
    }
    restart();
    f->startDataEntry();
    f->main->hide();
    TfrmImpostazioni *d = openSettings();
    QVERIFY(d);
    QCOMPARE(d->edtScuola->text(), QString());
    QTest::keyClicks(d->edtScuola, "Rodari");
    QTest::mouseClick(d->bitBtnOk, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // A garbage file is replaced silently with the new settings; a folder or a FIFO yields exactly
    // one message saying the settings were not saved, and a folder is left a folder.
    if (kind == u"garbage") {
        QCOMPARE(shown.size(), 0);
        QVERIFY(settingsBytes().contains("scuola=Rodari"));
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.at(0).text.contains(u"non sono state salvate"), qPrintable(shown.at(0).text));
        QCOMPARE(QFileInfo(settingsFile()).isDir(), kind == u"folder");
    }
}

QTEST_MAIN(TestImpostazioni)
#include "tst_impostazioni.moc"
