/*
 * Qt Test cases for the file list, the folder list, the drive combo box and the name-sorting and
 * wildcard helpers, each run inside a fresh temporary directory. The helpers build files and
 * folders under that directory (touch, mkdir, path), read back the rows a list shows (texts), and
 * drive a list by mouse from short step strings (runSteps). Most tests fill the directory first,
 * point a widget at it with setDirectory and show it, then check its rows, selection, current
 * directory and signals. The focus tests compare pixels grabbed from the widget or the screen.
 */
#include "filecontrols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// Steps for the selection tables: "2" clicks row 2, "ctrl 2" / "shift 2" click with that modifier,
// "select 2" selects row 2 from code without making it current.
static void runSteps(TFileListBox &list, const QStringList &steps)
{
    // A step's last word is always the row number; a one-word step such as "2" has that word as
    // both first and last, so it falls through to a plain click.
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        // toInt() gives 0 for a word that is not a number, so a malformed step clicks row 0; only
        // a row past the end makes the index invalid.
        const QModelIndex item = list.model()->index(parts.constLast().toInt(), 0);
        // QVERIFY2 returns only from runSteps, not from the test function, which is why callers
        // check QTest::currentTestFailed() before comparing.
        QVERIFY2(item.isValid(), qPrintable(step));
        // Selecting through the selection model leaves the current index where it was: this is how
        // the "selected without current item" row gets a selection with no current row.
        if (parts.constFirst() == QLatin1String("select")) {
            list.selectionModel()->select(item, QItemSelectionModel::Select);
            continue;
        }
        // Empty flags by default: any first word other than ctrl or shift, a bare number included,
        // clicks with no modifier.
        Qt::KeyboardModifiers modifiers;
        if (parts.constFirst() == QLatin1String("ctrl"))
            modifiers = Qt::ControlModifier;
        else if (parts.constFirst() == QLatin1String("shift"))
            modifiers = Qt::ShiftModifier;
        // The click lands at the centre of the row's rectangle in viewport coordinates, so the row
        // must be visible; the few rows these tables use are.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualRect(item).center());
    }
}

static QStringList texts(const TFileListBox &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.text(row);
    return result;
}

// from lets directoryTree skip the rows of the path above the current folder and compare only its
// children.
static QStringList texts(const QListWidget &list, int from = 0)
{
    QStringList result;
    for (int row = from; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

// Qt Test runs each private slot as one test function, feeding a _data slot's rows to the slot of
// the same name; init() runs before each one.
class TestFileList : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void maskIsCaseInsensitiveAndSorted();
    void refreshPicksUpNewFilesAndClearsSelection();
    void fileName_data();
    void fileName();
    void selectedFileNames_data();
    void selectedFileNames();
    void thousandsOfFiles();
    void nameOrder_data();
    void nameOrder();
    void sameShownNameKeepsItsBytes();
    void maskWildcards_data();
    void maskWildcards();
    void onlyFilesThatCanBeRead();

    void directoryTree();
    void doubleClickAndEnterChangeDirectory();
    void unusableDirectoryIsIgnored_data();
    void unusableDirectoryIsIgnored();
    void removedDirectory();

    void userVolumes_data();
    void userVolumes();
    void driveComboFollowsDirectoryList();
    void focusIsFramed_data();
    void focusIsFramed();
    void focusFrameStaysAtTheEdgeWhenScrolled_data();
    void focusFrameStaysAtTheEdgeWhenScrolled();

private:
    QString path(const QString &relative = QString()) const;
    void touch(const QString &relative) const;
    void mkdir(const QString &relative) const;
    QAbstractItemView *listOfPath(QWidget *window, bool folders) const;

    // Replaced in init() before every test function, which destroys the previous QTemporaryDir
    // and, with it, the folder and everything the previous test made in it.
    std::unique_ptr<QTemporaryDir> tmp;
};

void TestFileList::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

QString TestFileList::path(const QString &relative) const
{
    // cleanPath drops any trailing or doubled separator, so these strings can be compared exactly
    // with the directories the lists report.
    const QString root = QDir::cleanPath(tmp->path());
    // An empty relative path gives the folder itself, with no trailing slash.
    return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}

void TestFileList::touch(const QString &relative) const
{
    QFile file(path(relative));
    // Opening for writing creates an empty file; the QFile closes it when it goes out of scope,
    // and a failure returns only from touch.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(relative));
}

// The folder list or the file list of the test's folder, in window.
QAbstractItemView *TestFileList::listOfPath(QWidget *window, bool folders) const
{
    // Parented to window, which deletes it; both kinds get the test folder before the window is
    // shown.
    if (folders) {
        auto *list = new TDirectoryListBox(window);
        list->setDirectory(path());
        return list;
    }
    auto *list = new TFileListBox(window);
    list->setDirectory(path());
    return list;
}

void TestFileList::mkdir(const QString &relative) const
{
    // mkpath also creates missing parents, so "classe/interna" takes one call.
    QVERIFY(QDir().mkpath(path(relative)));
}

void TestFileList::maskIsCaseInsensitiveAndSorted()
{
    // Four names matching "*.sav" in mixed case, plus near misses: another extension, ".sav" not
    // at the end, a shorter ending, and below a folder whose name matches the mask.
    for (const char *name :
         {"zeta.SAV", "Alfa.sav", "beta.Sav", "Gamma.sav", "note.txt", "vecchio.sav.bak", "corto.sa"})
        touch(QLatin1String(name));
    mkdir(QStringLiteral("cartella.sav"));

    TFileListBox list;
    list.setMask(QStringLiteral("*.sav"));
    list.setDirectory(path());
    QCOMPARE(list.count(), 0); // nothing is read before the list is shown
    list.show();
    // The list reports the folder in the same cleaned form path() builds.
    QCOMPARE(list.directory(), path());
    // A case-sensitive sort would put Gamma before beta; a folder is never a file.
    QCOMPARE(texts(list), QStringList({"Alfa.sav", "beta.Sav", "Gamma.sav", "zeta.SAV"}));
}

void TestFileList::refreshPicksUpNewFilesAndClearsSelection()
{
    touch(QStringLiteral("b.sav"));
    touch(QStringLiteral("d.sav"));
    TFileListBox list;
    list.setMask(QStringLiteral("*.sav"));
    list.setDirectory(path());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Row 1 of the sorted list is d.sav, and fileName() gives its full path.
    runSteps(list, {QStringLiteral("1")});
    QCOMPARE(list.fileName(), path(QStringLiteral("d.sav")));

    touch(QStringLiteral("c.sav"));
    // refresh() rereads the folder: the new c.sav lands between the two older names, and the
    // earlier selection of d.sav is dropped rather than following it to its new row.
    list.refresh();
    QCOMPARE(texts(list), QStringList({"b.sav", "c.sav", "d.sav"}));
    QVERIFY(list.selectionModel()->selectedRows().isEmpty());
    QCOMPARE(list.fileName(), QString());
}

void TestFileList::fileName_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("steps");
    // expected is a name inside the folder, or empty for no file; it is turned into a full path
    // before comparing.
    QTest::addColumn<QString>("expected");

    const QStringList abc{"a.sav", "b.sav", "c.sav"};
    QTest::newRow("empty list") << QStringList() << false << QStringList() << QString();
    QTest::newRow("nothing clicked") << abc << false << QStringList() << QString();
    QTest::newRow("current selected") << abc << false << QStringList{"1"} << "b.sav";
    // In single mode the click on row 2 replaces the selection of row 0.
    QTest::newRow("single mode, second click") << abc << false << QStringList{"0", "2"} << "c.sav";
    QTest::newRow("current deselected by ctrl-click") << abc << true << QStringList{"1", "ctrl 1"} << QString();
    // Traced: "0" selects row 0 and makes it current; "ctrl 2" adds row 2, now current; "ctrl 2"
    // again deselects it while it stays current; row 0 is still selected, yet fileName() is empty.
    QTest::newRow("current off, another selected")
        << abc << true << QStringList{"0", "ctrl 2", "ctrl 2"} << QString();
    QTest::newRow("selected without current item") << abc << true << QStringList{"select 1"} << QString();
}

void TestFileList::fileName()
{
    QFETCH(QStringList, files);
    QFETCH(bool, multi);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    for (const QString &name : std::as_const(files))
        touch(name);
    TFileListBox list;
    list.setMultiSelect(multi);
    // Shown before it is filled: gaining the focus on a filled list would make the first row current.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setDirectory(path());
    // No step has run yet, so there must be no current row for the tables' "nothing clicked" and
    // "select" rows to mean what they say.
    QVERIFY(!list.currentIndex().isValid());
    runSteps(list, steps);
    // After a failed step the list is only half driven, so comparing it would add a second,
    // misleading failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(list.fileName(), expected.isEmpty() ? QString() : path(expected));
}

void TestFileList::selectedFileNames_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // Rows: A.sav, B.sav, c.sav, d.sav, e.sav
    QTest::newRow("none") << true << QStringList() << QStringList();
    // Selected names come back in list order, not click order: row 3 then row 0 gives A.sav before
    // d.sav.
    QTest::newRow("ctrl-click above, list order")
        << true << QStringList{"3", "ctrl 0"} << QStringList{"A.sav", "d.sav"};
    // Traced: click row 3, shift-click row 1 selects rows 1 to 3, B.sav, c.sav and d.sav.
    QTest::newRow("shift range upwards")
        << true << QStringList{"3", "shift 1"} << QStringList{"B.sav", "c.sav", "d.sav"};
    QTest::newRow("shift range then ctrl-click")
        << true << QStringList{"3", "shift 1", "ctrl 4"} << QStringList{"B.sav", "c.sav", "d.sav", "e.sav"};
    // Rows 0 to 4 are selected by the shift range, then ctrl on row 2 takes c.sav out of it.
    QTest::newRow("ctrl-click inside a range")
        << true << QStringList{"0", "shift 4", "ctrl 2"} << QStringList{"A.sav", "B.sav", "d.sav", "e.sav"};
    QTest::newRow("single mode ignores ctrl") << false << QStringList{"0", "ctrl 2"} << QStringList{"c.sav"};
}

void TestFileList::selectedFileNames()
{
    QFETCH(bool, multi);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    // Created out of order and in mixed case, so the row numbers in the tables rely on the list's
    // case-insensitive sort.
    for (const char *name : {"d.sav", "A.sav", "c.sav", "B.sav", "e.sav"})
        touch(QLatin1String(name));
    TFileListBox list;
    list.setMultiSelect(multi);
    list.setDirectory(path());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    runSteps(list, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(list.selectedFileNames(), expected);
}

void TestFileList::thousandsOfFiles()
{
    // Names enough for several of the list's blocks, read in the reverse of their order.
    const int total = 10000;
    // Five-digit, zero-padded numbers make the plain order of the names equal their numeric order,
    // profilo00000.sav to profilo09999.sav; the files are created from the last name down to the
    // first.
    QStringList expected;
    for (int i = 0; i < total; ++i)
        expected << QStringLiteral("profilo%1.sav").arg(i, 5, 10, QLatin1Char('0'));
    for (int i = total - 1; i >= 0; --i)
        touch(expected.at(i));
    TFileListBox list;
    list.setMask(QStringLiteral("*.sav"));
    // Shown before a folder is set, so the reading happens inside setDirectory on a visible list.
    list.show();
    list.setDirectory(path());
    QCOMPARE(texts(list), expected);
}

void TestFileList::nameOrder_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("none") << QStringList() << QStringList();
    // All begin with "cognome": what follows decides, '.' before the digits; names alike but for
    // case come out capitals first, whatever order they were read in.
    QTest::newRow("a beginning all share")
        << QStringList{"Cognome10 b.sav", "cognome2.sav", "Cognome1.sav", "COGNOME1.sav", "cognome.sav",
                       "Cognome10 A.sav"}
        << QStringList{"cognome.sav", "COGNOME1.sav", "Cognome1.sav", "Cognome10 A.sav", "Cognome10 b.sav",
                       "cognome2.sav"};
    // The same first letters after the shared beginning: the rest decides, still folded.
    QTest::newRow("past the first letters")
        << QStringList{"ANNA ROSSO", "anna bianchi", "Anna Rossi"}
        << QStringList{"anna bianchi", "Anna Rossi", "ANNA ROSSO"};
    // A name sorts before the longer names it begins; "AB" and "ab" fold alike and come out
    // capitals first.
    QTest::newRow("a name before the longer ones it begins")
        << QStringList{"abc", "ab", "AB"} << QStringList{"AB", "ab", "abc"};
    // By UTF-16 unit once folded: e < z < è < é.
    QTest::newRow("accented letters after z")
        << QStringList{"Émile.sav", "Zoe.sav", "ève.sav", "emma.sav", "Ève.sav"}
        << QStringList{"emma.sav", "Zoe.sav", "Ève.sav", "ève.sav", "Émile.sav"};
    // Case folding, not lowering: the final sigma folds to σ, as Σ does.
    QTest::newRow("sigmas fold alike") << QStringList{"Σc", "σa", "ςb"} << QStringList{"σa", "ςb", "Σc"};
    // A character beyond U+FFFF goes by its first surrogate, before U+FFFD.
    QTest::newRow("surrogates by unit")
        << QStringList{"\xEF\xBF\xBD.sav", "zz.sav", "\xF0\x9F\x98\x80.sav"}
        << QStringList{"zz.sav", "\xF0\x9F\x98\x80.sav", "\xEF\xBF\xBD.sav"};
}

void TestFileList::nameOrder()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, expected);

    // The sorter is driven without any widget: names appended in the order a directory read might
    // give them, then sorted once.
    NameListBuilder builder;
    for (const QString &name : std::as_const(read))
        builder.append(name);
    const NameList names = builder.sorted();
    QStringList sorted;
    for (qsizetype row = 0; row < names.size(); ++row)
        sorted << names.name(row);
    QCOMPARE(sorted, expected);
}

// Two Latin-1 names copied from old media decode alike: each row still opens its own file, and
// they keep the order they were read in.
void TestFileList::sameShownNameKeepsItsBytes()
{
    const QString shown = QString::fromUtf8("caf\xEF\xBF\xBD.sav");
    NameListBuilder builder;
    builder.append(QStringLiteral("Élodie.sav"));
    // The two-argument append gives each row its own native bytes alongside a shared shown text.
    builder.append(shown, QByteArray("caf\xE9.sav"));
    builder.append(QStringLiteral("Bar.sav"));
    builder.append(shown, QByteArray("caf\xE8.sav"));
    const NameList names = builder.sorted();

    QCOMPARE(names.size(), 4);
    // Bar.sav first; the two rows with the same shown text stay in append order; Élodie.sav last,
    // since accented letters come after z once folded.
    const QStringList rows{"Bar.sav", shown, shown, "Élodie.sav"};
    // A name appended without bytes gets its native name from its own text, as the last entry
    // shows.
    const QList<QByteArray> natives{"Bar.sav", "caf\xE9.sav", "caf\xE8.sav", "\xC3\x89lodie.sav"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(names.name(row), rows.at(row));
        QCOMPARE(names.nativeName(row), natives.at(row));
    }
}

void TestFileList::maskWildcards_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");

    // The whole name must match the mask, not just a part of it, and case is ignored, accented
    // letters included.
    QTest::newRow("ending in other case") << "Rossi.SAV" << "*.sav" << true;
    QTest::newRow("ending not at the end") << "rossi.sav.bak" << "*.sav" << false;
    QTest::newRow("shorter than the ending") << "sav" << "*.sav" << false;
    QTest::newRow("star matching nothing") << ".sav" << "*.sav" << true;
    QTest::newRow("accented ending in other case") << "x.SÀV" << "*.sàv" << true;
    QTest::newRow("question mark in the ending") << "x.sbv" << "*.s?v" << true;
    // "?" stands for exactly one character, so two characters where it stands fail the match.
    QTest::newRow("question mark is one character") << "x.sbbv" << "*.s?v" << false;
    QTest::newRow("two stars") << "a.b.sav" << "**.sav" << true;
    QTest::newRow("star inside") << "profilo1.sav" << "profilo*.sav" << true;
    QTest::newRow("star inside, other ending") << "Profilo.txt" << "profilo*.sav" << false;
    // A lone "*" matches any name, even one with no dot.
    QTest::newRow("star alone") << "qualsiasi" << "*" << true;
}

void TestFileList::maskWildcards()
{
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    // matchesWildcard is called directly, with no list involved.
    QCOMPARE(matchesWildcard(name, mask), matches);
}

// What no profile can be is not listed, and listing it never waits: a FIFO, a link to a device,
// a folder named like a profile, a dangling link.
void TestFileList::onlyFilesThatCanBeRead()
{
#ifdef Q_OS_UNIX
    touch(QStringLiteral("a.sav"));
    // QFile::encodeName gives the folder's path as the bytes the POSIX calls below take.
    const QByteArray at = QFile::encodeName(path()) + '/';
    QCOMPARE(::mkfifo((at + "fifo.sav").constData(), 0600), 0);
    QCOMPARE(::symlink("/dev/zero", (at + "zero.sav").constData()), 0);
    QCOMPARE(::symlink("manca.sav", (at + "rotto.sav").constData()), 0);
    QCOMPARE(::symlink("a.sav", (at + "collegato.sav").constData()), 0);
    mkdir(QStringLiteral("cartella.sav"));
    TDirectoryListBox dirs;
    TFileListBox files;
    files.setMask(QStringLiteral("*.sav"));
    dirs.setDirectory(path());
    dirs.setFileListBox(&files);
    dirs.show();
    files.show();
    // A link to a regular file is listed under its own name; the FIFO, the link to a device, the
    // dangling link and the folder are not.
    QCOMPARE(texts(files), QStringList({"a.sav", "collegato.sav"}));
    // The folder shows up instead among the folders, as the last row: it is the only child of the
    // test folder.
    QCOMPARE(texts(dirs).constLast(), QStringLiteral("cartella.sav"));
#else
    QSKIP("FIFOs and links are made with POSIX calls");
#endif
}

void TestFileList::directoryTree()
{
    // The hidden folder is created so that its absence from the children checked below shows that
    // hidden folders are not listed.
    for (const char *name : {"Zeta", "alfa", "Beta", ".nascosta"})
        mkdir(QLatin1String(name));
    touch(QStringLiteral("x.sav"));

    TDirectoryListBox dirs;
    dirs.setDirectory(path());
    dirs.show();
    QCOMPARE(dirs.directory(), path());

    int here = -1;
    // Finds the test folder's row by its full path; the loop stops at the first match.
    for (int row = 0; row < dirs.count() && here < 0; ++row) {
        if (dirs.item(row)->data(TDirectoryListBox::PathRole).toString() == path())
            here = row;
    }
    QVERIFY(here >= 0);
    QCOMPARE(dirs.currentItem(), dirs.item(here));
    QCOMPARE(dirs.item(here)->text(), QDir(path()).dirName());

    // Root first, then each row the child of the one above, one level deeper.
    const QString root = dirs.item(0)->data(TDirectoryListBox::PathRole).toString();
    QVERIFY(QDir(root).isRoot());
    QCOMPARE(dirs.item(0)->text(), QDir::toNativeSeparators(root));
    for (int row = 0; row <= here; ++row) {
        QCOMPARE(dirs.item(row)->data(TDirectoryListBox::DepthRole).toInt(), row);
        if (row > 0) {
            const QString p = dirs.item(row)->data(TDirectoryListBox::PathRole).toString();
            QCOMPARE(QFileInfo(p).absolutePath(), dirs.item(row - 1)->data(TDirectoryListBox::PathRole).toString());
            QCOMPARE(dirs.item(row)->text(), QFileInfo(p).fileName());
        }
    }

    // The children follow that row, sorted without regard to case, each one level deeper and
    // holding its own full path.
    QCOMPARE(texts(dirs, here + 1), QStringList({"alfa", "Beta", "Zeta"}));
    for (int row = here + 1; row < dirs.count(); ++row) {
        QCOMPARE(dirs.item(row)->data(TDirectoryListBox::DepthRole).toInt(), here + 1);
        QCOMPARE(dirs.item(row)->data(TDirectoryListBox::PathRole).toString(), path(dirs.item(row)->text()));
    }
}

void TestFileList::doubleClickAndEnterChangeDirectory()
{
    mkdir(QStringLiteral("alfa"));
    touch(QStringLiteral("alfa/uno.sav"));
    touch(QStringLiteral("due.sav"));
    touch(QStringLiteral("tre.txt"));

    TFileListBox files;
    files.setMask(QStringLiteral("*.sav"));
    TDirectoryListBox dirs;
    dirs.setDirectory(path());
    dirs.setFileListBox(&files);
    files.show();
    dirs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dirs));
    QCOMPARE(files.directory(), path());
    QCOMPARE(texts(files), QStringList{"due.sav"});
    // Set up after the initial setDirectory, so only the two changes made below are counted.
    QSignalSpy changed(&dirs, &TDirectoryListBox::directoryChanged);

    const QList<QListWidgetItem *> alfa = dirs.findItems(QStringLiteral("alfa"), Qt::MatchExactly);
    QCOMPARE(alfa.size(), 1);
    const QPoint at = dirs.visualItemRect(alfa.constFirst()).center();
    // The event sequence of a real double-click: QTest's double-click alone has no press before it.
    QTest::mouseClick(dirs.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(dirs.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The double-click moves the folder list, emits directoryChanged once with the new path, and
    // the attached file list follows with its own files.
    QCOMPARE(dirs.directory(), path(QStringLiteral("alfa")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), path(QStringLiteral("alfa")));
    QCOMPARE(files.directory(), path(QStringLiteral("alfa")));
    QCOMPARE(texts(files), QStringList{"uno.sav"});

    // Back up with the keyboard on the parent's row.
    const QList<QListWidgetItem *> parent = dirs.findItems(QDir(path()).dirName(), Qt::MatchExactly);
    QCOMPARE(parent.size(), 1);
    dirs.setCurrentItem(parent.constFirst());
    QTest::keyClick(&dirs, Qt::Key_Return);
    QCOMPARE(dirs.directory(), path());
    // Enter on a row changes the folder as a double-click does, and emits a second time.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(texts(files), QStringList{"due.sav"});
}

void TestFileList::unusableDirectoryIsIgnored_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing") << "manca";
    QTest::newRow("regular file") << "profilo.sav";
    QTest::newRow("empty path") << "";
    // A folder that exists but whose permissions are all taken away below.
    QTest::newRow("unreadable") << "chiusa";
}

void TestFileList::unusableDirectoryIsIgnored()
{
    QFETCH(QString, target);
    touch(QStringLiteral("profilo.sav"));
    mkdir(QStringLiteral("sotto"));
    // Given back before the temporary directory is removed.
    const auto reopen = qScopeGuard([this] {
        QFile::setPermissions(path(QStringLiteral("chiusa")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (target == QLatin1String("chiusa")) {
        mkdir(target);
        // Empty permissions take away all access; where the user can still read the folder anyway
        // the case cannot be tested, hence the skip.
        QFile::setPermissions(path(target), QFileDevice::Permissions());
        if (QFileInfo(path(target)).isReadable())
            QSKIP("permissions are not enforced for this user or file system");
    }

    TDirectoryListBox dirs;
    TFileListBox files;
    dirs.setDirectory(path());
    dirs.setFileListBox(&files);
    dirs.show();
    files.show();
    // Taken after the setup, so only the effects of the bad paths are checked.
    const QStringList rowsBefore = texts(dirs);
    QSignalSpy changed(&dirs, &TDirectoryListBox::directoryChanged);

    // The empty row passes a null QString, not the folder itself.
    const QString bad = target.isEmpty() ? QString() : path(target);
    dirs.setDirectory(bad);
    files.setDirectory(bad);

    // Both widgets keep their folder and rows, and no directoryChanged is emitted.
    QCOMPARE(dirs.directory(), path());
    QCOMPARE(texts(dirs), rowsBefore);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(files.directory(), path());
    QCOMPARE(texts(files), QStringList{"profilo.sav"});
}

void TestFileList::removedDirectory()
{
    mkdir(QStringLiteral("classe/interna"));
    touch(QStringLiteral("classe/a.sav"));
    TDirectoryListBox dirs;
    TFileListBox files;
    dirs.setDirectory(path(QStringLiteral("classe")));
    dirs.setFileListBox(&files);
    dirs.show();
    files.show();
    QCOMPARE(files.count(), 1);
    // The rows from the root down to "classe", without its single child.
    const int pathRows = dirs.count() - 1; // all but "interna"

    QVERIFY(QDir(path(QStringLiteral("classe"))).removeRecursively());
    // After the removal the file list empties but keeps its folder.
    files.refresh();
    QCOMPARE(files.count(), 0);
    QCOMPARE(files.directory(), path(QStringLiteral("classe")));
    // The folder list keeps its path rows, ending at "classe", and drops the child that no longer
    // exists.
    dirs.refresh();
    QCOMPARE(dirs.directory(), path(QStringLiteral("classe")));
    QCOMPARE(dirs.count(), pathRows);
    QCOMPARE(dirs.item(pathRows - 1)->text(), QStringLiteral("classe"));

    // The parent's row still leads somewhere.
    dirs.setDirectory(path());
    QCOMPARE(dirs.directory(), path());
    QCOMPARE(files.directory(), path());
}

void TestFileList::userVolumes_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("user");

    // Classified by mount root and file system type together: vfat is a user volume under /media
    // but not at /boot/efi.
    QTest::newRow("home partition") << "/home" << QByteArray("ext4") << true;
    QTest::newRow("usb stick, /media") << "/media/maestra/CHIAVETTA" << QByteArray("vfat") << true;
    QTest::newRow("usb stick, /run/media") << "/run/media/maestra/USB" << QByteArray("exfat") << true;
    QTest::newRow("ntfs through fuse") << "/media/maestra/DATI" << QByteArray("fuseblk") << true;
    QTest::newRow("mac volume") << "/Volumes/Scuola" << QByteArray("apfs") << true;
    QTest::newRow("proc") << "/proc" << QByteArray("proc") << false;
    QTest::newRow("sysfs") << "/sys" << QByteArray("sysfs") << false;
    QTest::newRow("cgroup") << "/sys/fs/cgroup" << QByteArray("cgroup2") << false;
    QTest::newRow("tmpfs under /run") << "/run/user/1000" << QByteArray("tmpfs") << false;
    QTest::newRow("gvfs under /run") << "/run/user/1000/gvfs" << QByteArray("fuse.gvfsd-fuse") << false;
    QTest::newRow("snap loop") << "/snap/core22/1380" << QByteArray("squashfs") << false;
    QTest::newRow("container layer") << "/var/lib/docker/overlay2/ab/merged" << QByteArray("overlay") << false;
    QTest::newRow("boot partition") << "/boot/efi" << QByteArray("vfat") << false;
    QTest::newRow("mac system volume") << "/System/Volumes/Data" << QByteArray("apfs") << false;
    // "/run" excludes only what lies under it, so "/runner" is not taken for a child of it.
    QTest::newRow("prefix is not a parent") << "/runner" << QByteArray("ext4") << true;
}

void TestFileList::userVolumes()
{
    QFETCH(QString, root);
    QFETCH(QByteArray, type);
    QFETCH(bool, user);
    QCOMPARE(TDriveComboBox::isUserVolume(root, type), user);
}

void TestFileList::driveComboFollowsDirectoryList()
{
    const auto contains = [](const QString &root, const QString &p) {
        // A root ending in "/" (the root "/") is used as it is; any other gets one "/" added, so
        // "/run" does not hold "/runner".
        return p == root || p.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    };

    TDirectoryListBox dirs;
    TDriveComboBox combo;
    QVERIFY(combo.count() > 0);
#ifndef Q_OS_WIN
    QCOMPARE(combo.itemData(0).toString(), QStringLiteral("/"));
#endif
    // The combo is attached before the folder is set, so it learns the folder from the folder
    // list.
    combo.setDirListBox(&dirs);
    dirs.setDirectory(path());

    // The shown root holds the directory, and no listed root holds it more closely.
    const QString shown = combo.currentRoot();
    QVERIFY2(contains(shown, path()), qPrintable(shown));
    for (int i = 0; i < combo.count(); ++i) {
        const QString root = combo.itemData(i).toString();
        QVERIFY2(!contains(root, path()) || root.size() <= shown.size(), qPrintable(root));
    }

    // What the user gets by choosing the first entry; a root this user may not list changes nothing.
    const QString first = combo.itemData(0).toString();
    const QFileInfo info(first);
    // Emitting activated directly stands for the user choosing entry 0 without opening the popup.
    emit combo.activated(0);
    if (info.isReadable() && info.isExecutable()) {
        QCOMPARE(dirs.directory(), first);
        QCOMPARE(combo.currentIndex(), 0);
    } else {
        QCOMPARE(dirs.directory(), path());
        QCOMPARE(combo.currentRoot(), shown);
    }
}

// Some styles show no focus on a list, and an empty list has no current row to outline: the
// lists draw a frame in the highlight colour while they have the keyboard.
void TestFileList::focusIsFramed_data()
{
    QTest::addColumn<bool>("folders");
    QTest::newRow("empty file list") << false;
    QTest::newRow("folder list") << true;
}

void TestFileList::focusIsFramed()
{
    QFETCH(bool, folders);
    QWidget window;
    auto *other = new QLineEdit(&window);
    QAbstractItemView *view = listOfPath(&window, folders);
    // The view sits below the line edit, so the line edit can take the focus away from it.
    view->setGeometry(0, 40, 160, 120);
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    // Bottom left inside the viewport, below any row.
    const QPoint corner = view->viewport()->geometry().bottomLeft() + QPoint(1, -1);
    // grab() repaints the view each time it is called, so each call reflects the focus state of
    // that moment.
    const auto pixel = [&] { return view->grab().toImage().pixelColor(corner); };

    other->setFocus();
    QVERIFY(!view->hasFocus());
    QVERIFY(pixel() != highlight);
    view->setFocus();
    QVERIFY(view->hasFocus());
    QCOMPARE(pixel(), highlight);
    other->setFocus();
    QVERIFY(pixel() != highlight);
}

void TestFileList::focusFrameStaysAtTheEdgeWhenScrolled_data()
{
    QTest::addColumn<bool>("folders");
    QTest::newRow("file list") << false;
    QTest::newRow("folder list") << true;
}

// Scrolling (Page Down, the wheel, the bar) moves the rows on screen by copying them: the frame
// drawn at the list's edge must not be copied along into the middle of the list.
void TestFileList::focusFrameStaysAtTheEdgeWhenScrolled()
{
    QFETCH(bool, folders);
    // Sixty entries, voce00 to voce59, so the list has rows to scroll past.
    for (int n = 0; n < 60; ++n) {
        const QString name = QString("voce%1").arg(n, 2, 10, QChar('0'));
        if (folders)
            mkdir(name);
        else
            touch(name + ".sav");
    }
    QWidget window;
    QAbstractItemView *view = listOfPath(&window, folders);
    view->setGeometry(0, 0, 160, 160);
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    // The waits let the queued paints and scrolls run before the next step.
    QTest::qWait(50);
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::qWait(50);
    // And a few rows more with the wheel or the bar, the current row staying.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 3);
    QTest::qWait(50);
    // Without an actual scroll nothing could have been copied, and the check below would prove
    // nothing.
    QVERIFY(view->verticalScrollBar()->value() > 0);

    // What the window shows, as its backing store holds it: a widget's own grab would paint it anew.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    // Viewport geometry is relative to the view and the view's position relative to the window, so
    // the sum gives window coordinates for the grabbed image.
    const QRect inside = view->viewport()->geometry().translated(view->pos());
    // The fraction of pixels at row y across the viewport's width that have exactly the highlight
    // colour.
    const auto share = [&](int y) {
        int marked = 0;
        for (int x = inside.left(); x <= inside.right(); ++x)
            marked += shown.pixelColor(x, y) == highlight ? 1 : 0;
        return double(marked) / inside.width();
    };
    // A thin line across the list, with no row of that colour above or below it.
    QList<int> lines;
    // Four pixels are skipped at top and bottom, where the frame belongs; a selected row's band is
    // highlighted three pixels away too, so it is not counted as a line.
    for (int y = inside.top() + 4; y <= inside.bottom() - 4; ++y) {
        if (share(y) > 0.8 && share(y - 3) < 0.2 && share(y + 3) < 0.2)
            lines.append(y);
    }
    QCOMPARE(lines, QList<int>());
}

// QTEST_MAIN creates the application the widgets need; the moc include is there because the test
// class is declared in this file.
QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
