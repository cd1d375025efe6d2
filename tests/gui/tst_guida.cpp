// The teacher's guide: F1 on the start screen opens it, read from the installation.
#include "formguida.h"
#include "guifixture.h"

#include <QTextBrowser>

class TestGuida : public QObject
{
    Q_OBJECT

private slots:
    void f1OnTheStartScreenOpensTheGuide();
    void missingGuideIsNamed();
};

// Through the real key path: F1 goes to the start screen once it is exposed and active, and the
// guide window is then looked for wherever it ended up.
void TestGuida::f1OnTheStartScreenOpensTheGuide()
{
    GuiFixture f;
    f.start->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.start));
    f.start->activateWindow();
    QTest::keyClick(f.start, Qt::Key_F1);
    // The guide is either a child of the start screen or its own top-level window; the loop over
    // top-level widgets covers the second case.
    auto *guide = f.start->findChild<TfrmGuida *>();
    if (!guide) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<TfrmGuida *>(w))
                guide = g;
    }
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->windowTitle(), QStringLiteral("Velmora - Guida per l'insegnante"));
    const QString text = guide->txtGuida->toPlainText();
    // The page's headings and words, not its markup.
    for (const char *words : {"I punteggi da 0 a 30", "da 20 a 30", "I campi di esperienza e i «Prerequisiti»",
                              "Immagini, suoni, colori", "Salva accanto", "Documento per la famiglia",
                              "Documento di passaggio"})
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    // A '<' left in the plain text would mean the HTML was shown as source rather than rendered.
    QVERIFY(!text.contains(u'<'));
    QVERIFY(guide->txtGuida->isReadOnly());
    // Escape closes it; the start screen stays.
    QVERIFY(QTest::qWaitForWindowActive(guide));
    // Escape goes to the text browser inside the guide, so the guide must be active first for the
    // key to reach it.
    QTest::keyClick(guide->txtGuida, Qt::Key_Escape);
    QVERIFY(!guide->isVisible());
    QVERIFY(f.start->isVisible());
    QCOMPARE(MessageBox::takeShown().size(), 0);
}

void TestGuida::missingGuideIsNamed()
{
    GuiFixture f;
    // With the installed guida.html removed, opening the guide fills it with a message that names
    // the missing file, in native separators.
    QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("guida.html"))));
    TfrmGuida *guide = f.start->openGuide();
    QVERIFY(guide->isVisible());
    const QString text = guide->txtGuida->toPlainText();
    QVERIFY2(text.startsWith(u"La guida per l'insegnante non si trova"), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("guida.html")))), qPrintable(text));
    guide->close();
}

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
