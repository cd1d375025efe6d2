#include "catalogo.h"
#include "content.h"
#include "fulldisk.h"
#include "inifile.h"
#include "testpaths.h"
#include "textfiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray areaFile(int items)
{
    QByteArray out = "[Titolo dell'area]\r\nignorata=1\r\n";
    for (int i = 1; i <= items; ++i)
        out += "[Voce " + QByteArray::number(i) + "]\r\nObiettivo=o" + QByteArray::number(i) + "\r\n";
    return out;
}

QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList keys;
    for (int i = from; i <= to; ++i)
        keys.append(prefix + QString::number(i));
    return keys;
}

} // namespace

class TestContent : public QObject
{
    Q_OBJECT

private slots:
    void paths();
    void readsAnArea_data();
    void readsAnArea();
    void helpParagraphs();
    void shippedFilesAreWindows1252WithCrLf_data();
    void shippedFilesAreWindows1252WithCrLf();
    void shippedCatalogueHasEveryKey();
    void shippedAreasHaveTwelveItemsWithHelp();
    void shippedProfileTextsAreComplete();
    void shippedAreaNamesAgree();
    void catalogueFallsBackToItalian_data();
    void catalogueFallsBackToItalian();
    void everyShippedKeyHasAnItalianText();
    void unusableFilesAreNamed_data();
    void unusableFilesAreNamed();

private:
    QString write(const QString &name, const QByteArray &data);
    QTemporaryDir dir;
};

QString TestContent::write(const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(data);
    return f.fileName();
}

void TestContent::paths()
{
    QCOMPARE(content::percorsoArea("/opt/velmora/programma/", 3), QString("/opt/velmora/programma/area3.ini"));
    QCOMPARE(content::percorsoProfili("/opt/velmora/programma/"), QString("/opt/velmora/programma/../profili.ini"));
}

void TestContent::readsAnArea_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("usable");
    QTest::newRow("13 sections") << areaFile(12) << true;
    QTest::newRow("later sections ignored") << areaFile(15) << true;
    QTest::newRow("12 sections") << areaFile(11) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("repeated item") << areaFile(12) + "[voce 3]\r\nx=1\r\n" << true;
    QTest::newRow("repeated item among the 13") << areaFile(11) + "[VOCE 2]\r\nx=1\r\n" << false;
    // Saved again by an editor elsewhere.
    QTest::newRow("CR line ends") << crOnly(areaFile(12)) << true;
    QTest::newRow("mixed line ends") << QByteArray(areaFile(12)).replace("]\r\nObiettivo", "]\rObiettivo") << true;
    QTest::newRow("UTF-16 LE with BOM") << utf16File(areaFile(12)) << true;
    QTest::newRow("UTF-16 BE with BOM, CR line ends") << utf16File(crOnly(areaFile(12)), true) << true;
    QTest::newRow("^Z at the end") << areaFile(12) + "\x1A" << true;
}

void TestContent::readsAnArea()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, usable);
    content::Area area;
    QCOMPARE(content::leggiArea(write("area.ini", file), area), usable);
    if (usable) {
        QCOMPARE(area.titolo, QString("Titolo dell'area"));
        QCOMPARE(area.voci.size(), 12);
        QCOMPARE(area.voci.first(), QString("Voce 1"));
        QCOMPARE(area.voci.last(), QString("Voce 12"));
    }
    content::Area missing;
    QVERIFY(!content::leggiArea(dir.filePath("manca.ini"), missing));
}

void TestContent::helpParagraphs()
{
    const QString path = write("aiuto.ini", "[Titolo]\r\n[Salta su un piede]\r\nObiettivo=Equilibrio.\r\n"
                                            "Come osservare = In giardino. \r\nPunteggio=\r\n[Vuota]\r\n");
    const auto aiuto = content::aiutoVoce(path, "salta su un piede");
    QCOMPARE(aiuto.size(), 3);
    QCOMPARE(content::testoAiuto(aiuto),
             QString("Obiettivo : Equilibrio.\n\nCome osservare: In giardino.\n\nPunteggio: "));
    QVERIFY(content::aiutoVoce(path, "Vuota").isEmpty());
    QVERIFY(content::aiutoVoce(path, "Non esiste").isEmpty());
    QVERIFY(content::aiutoVoce(dir.filePath("manca.ini"), "Salta su un piede").isEmpty());
    QCOMPARE(content::testoAiuto({}), QString());
}

void TestContent::shippedFilesAreWindows1252WithCrLf_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"prog.ini", "profili.ini", "area1.ini", "area2.ini", "area3.ini", "area4.ini", "area5.ini"})
        QTest::newRow(name) << QString(name);
}

void TestContent::shippedFilesAreWindows1252WithCrLf()
{
    QFETCH(QString, name);
    QFile f(QString(VELMORA_CONTENT_DIR) + u'/' + name);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray bytes = f.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        // Bytes Windows-1252 leaves undefined, and control characters other than CR LF.
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        const bool control = b < 0x20 && b != '\r' && b != '\n';
        QVERIFY2(!undefined && !control, qPrintable(QString("byte 0x%1 at %2").arg(b, 2, 16).arg(i)));
        if (b == '\n')
            QVERIFY2(i > 0 && bytes.at(i - 1) == '\r', qPrintable(QString("LF without CR at %1").arg(i)));
        if (b == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes.at(i + 1) == '\n', qPrintable(QString("CR alone at %1").arg(i)));
    }
    QVERIFY(bytes.endsWith("\r\n"));
}

void TestContent::shippedCatalogueHasEveryKey()
{
    const IniFile ini(QString(VELMORA_CONTENT_DIR) + "/prog.ini");
    const IniSection start = ini.readSection(u"frmVelmora");
    const QStringList startKeys = QStringList({"Caption", "bitBtnInsertDati", "bitBtnFine", "bitBtnStatistiche",
                                               "lblProf", "lblDpt", "lblAnni", "lblTitolo", "lblScopo"})
        + numbered("msg", 1, 3);
    for (const QString &key : startKeys + QStringList({"msgFileMancanti", "msgFileMancantiRimedio"}))
        QVERIFY2(!start.value(key).isEmpty(), qPrintable("frmVelmora: " + key));

    const IniSection main = ini.readSection(u"frmMain");
    QStringList mainKeys = {"Caption", "pnlAlunno", "lblNome", "lblCognome", "lblEta", "lblAnni", "lblMesi",
                            "lblData", "lblMsg", "lblProfilo", "bitBtnStampaArea", "bitBtnProsegui",
                            "pnlSalvaDati", "lblFileName", "pnlIstogramma", "bitBtnFine", "pnlCarica",
                            "chkBoxPreview", "pnlVerifica", "lblMedia", "lblStatisticaAree"};
    mainKeys += numbered("lblArea", 1, 6);
    mainKeys += "lblStatisticaScansioni";
    mainKeys += numbered("lblScansione", 0, 6);
    mainKeys += {"lblInfoScansioni", "bitBtnNuovaVerifica", "grpBoxPreview", "lblRiepilogo"};
    mainKeys += numbered("lblPreviewArea", 1, 6);
    mainKeys += numbered("riepilogo area", 1, 6);
    mainKeys += {"graphIstogramma", "area6", "memoPreviewInfo"};
    mainKeys += numbered("msg", 0, 11);
    QCOMPARE(mainKeys.size(), 66);
    mainKeys += numbered("msg", 12, 16);
    mainKeys += {"bitBtnClasse", "pnlClasse", "tblClasse", "chkBoxAnonimo", "bitBtnConfronto", "bitBtnEsportaCsv",
                 "bitBtnIndietro", "lblTotaleClasse", "lblBambiniClasse", "lblPaginaClasse", "nomeStampaClasse",
                 "msgProfiloNonSalvato", "msgTestoProfiloVuoto", "letturaMancante", "letturaNonRegolare",
                 "letturaPermesso", "letturaTroppoGrande", "letturaErrore", "letturaSenzaTesti"};
    for (const QString &key : mainKeys)
        QVERIFY2(!main.value(key).isEmpty(), qPrintable("frmMain: " + key));

    QCOMPARE(main.value(u"lblMedia").count(u'x'), 1);
}

void TestContent::shippedAreasHaveTwelveItemsWithHelp()
{
    for (int n = 1; n <= content::numAreeFile; ++n) {
        const QString path = content::percorsoArea(QString(VELMORA_CONTENT_DIR) + u'/', n);
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        int headers = 0;
        for (const QByteArray &line : raw.readAll().split('\n'))
            headers += line.trimmed().startsWith('[') ? 1 : 0;
        QCOMPARE(headers, 13);

        content::Area area;
        QVERIFY2(content::leggiArea(path, area), qPrintable(path));
        QVERIFY(!area.titolo.isEmpty());
        QSet<QString> seen;
        for (const QString &voce : area.voci) {
            const QString context = QString("area%1: %2").arg(n).arg(voce);
            QVERIFY2(!seen.contains(voce.toLower()), qPrintable(context));
            seen.insert(voce.toLower());
            QVERIFY2(voce.size() <= 80, qPrintable(context));
            const auto aiuto = content::aiutoVoce(path, voce);
            QVERIFY2(aiuto.size() >= 2 && aiuto.size() <= 4, qPrintable(context));
            for (const auto &pair : aiuto)
                QVERIFY2(!pair.second.isEmpty(), qPrintable(context + " / " + pair.first));
        }
    }
}

void TestContent::shippedProfileTextsAreComplete()
{
    const IniFile ini(QString(VELMORA_CONTENT_DIR) + "/profili.ini");
    const struct
    {
        const char *section;
        int keys;
    } sections[] = {{"area", 9}, {"generale", 15}, {"statistica aree", 6}, {"statistica scansioni", 7}};
    for (const auto &s : sections) {
        const IniSection section = ini.readSection(QString(s.section));
        for (const QString &key : numbered("p", 1, s.keys)) {
            const QString text = section.value(key);
            const QString context = QString("%1 / %2").arg(s.section, key);
            QVERIFY2(!text.isEmpty(), qPrintable(context));
            // The overall profile joins sentences with one blank: each must be complete.
            QVERIFY2(text.endsWith(u'.'), qPrintable(context));
        }
    }
}

// The verification names each area as its file's title does; the places short of room (preview
// and histogram) share one short form.
void TestContent::shippedAreaNamesAgree()
{
    const IniSection main = IniFile(QString(VELMORA_CONTENT_DIR) + "/prog.ini").readSection(u"frmMain");
    for (int n = 1; n <= content::numAreeFile; ++n) {
        content::Area area;
        QVERIFY(content::leggiArea(content::percorsoArea(QString(VELMORA_CONTENT_DIR) + u'/', n), area));
        QCOMPARE(main.value(QString("lblArea%1").arg(n)), area.titolo + u':');
    }
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(main.value(QString("lblPreviewArea%1").arg(n)), main.value(QString("riepilogo area%1").arg(n)));
}

void TestContent::catalogueFallsBackToItalian_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no prog.ini
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QByteArray own = "[frmMain]\r\nmsg6=Salvare?\r\nMSG8=\r\nlblNome= \r\naltro=x\r\n";
    QTest::newRow("no file") << QByteArray() << "frmMain" << "msg6"
                             << "Salvare il profilo in un file? Rispondendo No si torna alla schermata iniziale "
                                "senza salvare.";
    QTest::newRow("no file, start screen") << QByteArray() << "frmVelmora" << "bitBtnFine" << "Fine programma";
    QTest::newRow("no file, a word for readers") << QByteArray() << "frmMain" << "nomeUnita" << "Unità";
    QTest::newRow("the file's own text") << own << "frmMain" << "msg6" << "Salvare?";
    QTest::newRow("left empty") << own << "frmMain" << "msg8" << "Il profilo è stato salvato.";
    QTest::newRow("only a blank") << own << "frmMain" << "lblNome" << "Nome:";
    QTest::newRow("missing from the file") << own << "frmMain" << "msg2"
                                           << "Chiudere il programma? I dati non salvati andranno persi.";
    QTest::newRow("other section missing") << own << "frmVelmora" << "msg1"
                                           << "Prima di cominciare, scegliere la stampante da usare?";
    QTest::newRow("a key of the file only") << own << "frmMain" << "altro" << "x";
    QTest::newRow("a key nobody knows") << own << "frmMain" << "sconosciuta" << "";
    QTest::newRow("a reason, no file") << QByteArray() << "frmMain" << "letturaMancante" << "il file non esiste";
}

void TestContent::catalogueFallsBackToItalian()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    if (!file.isNull())
        writeRaw(work.filePath("prog.ini"), file);
    const QString value = catalogo::leggiSezione(section).value(key);
    QDir::setCurrent(previous);
    QCOMPARE(value, expected);
}

// Whatever the shipped catalogue says, the program can say without it.
void TestContent::everyShippedKeyHasAnItalianText()
{
    const IniFile ini(QString(VELMORA_CONTENT_DIR) + "/prog.ini");
    QCOMPARE(ini.sectionNames(), QStringList({"frmVelmora", "frmGuida", "frmImpostazioni", "frmMain"}));
    int keys = 0;
    for (const QString &section : ini.sectionNames()) {
        for (const QString &key : ini.keyNames(section)) {
            QVERIFY2(!catalogo::predefinito(section, key).isEmpty(), qPrintable(section + ": " + key));
            ++keys;
        }
    }
    QVERIFY(keys > 100);
}

void TestContent::unusableFilesAreNamed_data()
{
    QTest::addColumn<QString>("name");   // the file changed, in the installation's layout
    QTest::addColumn<QString>("change"); // what it becomes
    QTest::addColumn<int>("defect");     // -1: none, it serves
    QTest::newRow("shipped") << "" << "" << -1;
    QTest::newRow("profili.ini missing") << "profili.ini" << "missing" << int(content::Difetto::Mancante);
#ifdef Q_OS_UNIX
    QTest::newRow("profili.ini a FIFO") << "profili.ini" << "fifo" << int(content::Difetto::NonRegolare);
#endif
    QTest::newRow("profili.ini too large") << "profili.ini" << "large" << int(content::Difetto::TroppoGrande);
    QTest::newRow("profili.ini not readable") << "profili.ini" << "closed" << int(content::Difetto::Permesso);
    QTest::newRow("profili.ini without a section") << "profili.ini" << "no generale"
                                                   << int(content::Difetto::SenzaTesti);
    QTest::newRow("profili.ini as UTF-16") << "profili.ini" << "utf16" << -1;
    QTest::newRow("profili.ini with CR line ends") << "profili.ini" << "cr" << -1;
    QTest::newRow("prog.ini a folder") << "programma/prog.ini" << "folder" << int(content::Difetto::NonRegolare);
    QTest::newRow("prog.ini garbage") << "programma/prog.ini" << "garbage" << int(content::Difetto::SenzaTesti);
    QTest::newRow("area3.ini with 12 sections") << "programma/area3.ini" << "short"
                                                << int(content::Difetto::SenzaTesti);
    QTest::newRow("area5.ini missing") << "programma/area5.ini" << "missing" << int(content::Difetto::Mancante);
}

void TestContent::unusableFilesAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, change);
    QFETCH(int, defect);
    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkdir("programma"));
    const QString shipped = QString(VELMORA_CONTENT_DIR) + u'/';
    for (const char *file : {"prog.ini", "area1.ini", "area2.ini", "area3.ini", "area4.ini", "area5.ini"})
        QVERIFY(QFile::copy(shipped + file, install.filePath(QString("programma/") + file)));
    QVERIFY(QFile::copy(shipped + "profili.ini", install.filePath("profili.ini")));
    const QString path = install.filePath(name);
    QByteArray bytes = readRaw(shipped + QFileInfo(name).fileName());
    if (change == "large")
        bytes += QByteArray(IniFile::maxFileSize, ';');
    else if (change == "no generale")
        bytes.replace("[generale]", "[generali]");
    else if (change == "utf16")
        bytes = utf16File(QString::fromLatin1(bytes).toUtf8());
    else if (change == "cr")
        bytes = crOnly(bytes);
    else if (change == "garbage")
        bytes = QByteArray("\xFF\x00[\x01\r\n=\x9C", 9);
    else if (change == "short")
        bytes = areaFile(11);
    if (!change.isEmpty())
        QVERIFY(standIn(path, change, bytes));
    if (change == "closed") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    }
    const QList<content::FileDifettoso> found
        = content::fileDifettosi(install.filePath("programma") + u'/', install.filePath("programma/prog.ini"));
    if (defect < 0) {
        QCOMPARE(found.size(), 0);
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(QDir::cleanPath(found.first().percorso), path);
    QCOMPARE(int(found.first().difetto), defect);
}

QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
