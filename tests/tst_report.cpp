#include "inifile.h"
#include "record.h"
#include "regole.h"
#include "report.h"
#include "testpaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pinnedBytes_data();
    void pinnedBytes();
    void jsonHasTheWholeGroup();
    void csvOpensInASpreadsheet();
    void textUsesProfileSentences();
    void textShowsKeysWithoutProfileTexts();
    void refusedFilesPrintNothing();
    void usage_data();
    void usage();
    void binaryExitStatuses();

private:
    QString profile(const QString &name, const QString &cognome, const QString &nome, int mesi, int valore);
    int run(const QStringList &args, QByteArray &out, QByteArray &err);

    QTemporaryDir dir;
    QString appDir;
    QString anna;
    QString luca;
    QString broken;
};

QString TestReport::profile(const QString &name, const QString &cognome, const QString &nome, int mesi, int valore)
{
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, static_cast<qint16>(mesi));
    r.impostaData("14-11-2026");
    for (int k = 0; k < 5; ++k) {
        QStringList valori;
        for (int i = 0; i < 12; ++i)
            valori.append(QString::number(qMin(30, valore + k + (i % 3))));
        r.memorizzaValori(k, valori);
    }
    r.calcolaArea6();
    r.impostaProfilo(QString::fromUtf8("Profilo di %1: \"buono\".").arg(nome));
    const QString path = dir.filePath(name);
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    return ini.commit() ? path : QString();
}

void TestReport::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("velmora/programma"));
    appDir = dir.filePath("velmora/programma/");
    anna = profile("anna.sav", "Rossi", "Anna", 5, 10);
    luca = profile("luca.sav", QString::fromUtf8("Dell'Orto; Łukasz"), "=Luca", 8, 20);
    broken = dir.filePath("rotto.sav");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[X]\r\nanni=4\r\n");
}

int TestReport::run(const QStringList &args, QByteArray &out, QByteArray &err)
{
    QBuffer o(&out);
    QBuffer e(&err);
    o.open(QIODevice::WriteOnly);
    e.open(QIODevice::WriteOnly);
    return report::esegui(args, appDir, o, e);
}

void TestReport::pinnedBytes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("json") << "--json" << "atteso.json";
    QTest::newRow("csv") << "--csv" << "atteso.csv";
    QTest::newRow("text") << "" << "atteso.txt";
}

// The fixture group holds quotes, backslashes, a control character, a CR inside a name, a
// leading "=" and "-", a semicolon in a file name, UTF-8 and Windows-1252 profiles, negative
// months and a profile without an opening key.
void TestReport::pinnedBytes()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const QString data = QStringLiteral(VELMORA_TEST_DATA "/report/");
    QFile file(data + expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList args = {"anna.sav", "luca.sav", "=verdi;1.sav", "neri.sav"};
    if (!option.isEmpty())
        args.prepend(option);
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(data + "gruppo"));
    QByteArray out, err;
    const QString savedAppDir = appDir;
    appDir = data + "programma/";
    const int status = run(args, out, err);
    appDir = savedAppDir;
    QDir::setCurrent(cwd);
    QCOMPARE(status, 0);
    QCOMPARE(err, QByteArray());
    QCOMPARE(out, file.readAll());
}

void TestReport::jsonHasTheWholeGroup()
{
    QByteArray out, err;
    QCOMPARE(run({"--json", anna, luca}, out, err), 0);
    QVERIFY(err.isEmpty());
    QVERIFY(out.startsWith("{\"profili\": [{\"file\": "));
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(out, &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);

    const QJsonArray profili = root.value("profili").toArray();
    QCOMPARE(profili.size(), 2);
    const QJsonObject a = profili.at(0).toObject();
    QCOMPARE(a.value("file").toString(), anna);
    QCOMPARE(a.value("cognome").toString(), QString("Rossi"));
    QCOMPARE(a.value("data").toString(), QString("14-11-2026"));
    QCOMPARE(a.value("anni").toInt(), 3);
    QCOMPARE(a.value("mesi").toInt(), 5);
    QCOMPARE(a.value("profilo").toString(), QString("Profilo di Anna: \"buono\"."));
    const QJsonArray aree = a.value("aree").toArray();
    QCOMPARE(aree.size(), 6);
    // Area 1 of Anna: 10, 11, 12 four times: total 132, mean 11.
    QCOMPARE(aree.at(0).toObject().value("valori").toArray().at(2).toInt(), 12);
    QCOMPARE(aree.at(0).toObject().value("totale").toInt(), 132);
    QCOMPARE(aree.at(0).toObject().value("media").toInt(), 11);
    // 132 at 5 months is in the second band (120-159): p2. Area 5 (14, 15, 16): 180 -> p9.
    const QJsonArray chiaviAree = a.value("chiaviAree").toArray();
    QCOMPARE(chiaviAree.size(), 5);
    QCOMPARE(chiaviAree.at(0).toString(), QString("p2"));
    QCOMPARE(chiaviAree.at(4).toString(), QString("p9"));
    // Means 11..15, S = 65 at 5 months: p9; area 6 mean 12 (12 13 13 12 14 14 13 13 13 14 13 14 -> 158 / 12 = 13).
    QCOMPARE(a.value("chiaviGenerale").toArray().at(0).toString(), QString("p9"));
    QCOMPARE(a.value("chiaviGenerale").toArray().last().toString(), QString("p12"));
    QCOMPARE(profili.at(1).toObject().value("cognome").toString(), QString::fromUtf8("Dell'Orto; Łukasz"));

    const QJsonObject v = root.value("verifica").toObject();
    QCOMPARE(v.value("numProfili").toInt(), 2);
    QCOMPARE(v.value("medie").toArray().at(0).toInt(), (11 + 21) / 2);
    int totalCounts = 0;
    for (const QJsonValue &c : v.value("scansioni").toArray())
        totalCounts += c.toInt();
    QCOMPARE(totalCounts, 120);
    QVERIFY(!v.value("chiaviStatisticaAree").toArray().isEmpty());
    QVERIFY(v.contains("chiaviStatisticaScansioni"));
}

void TestReport::csvOpensInASpreadsheet()
{
    QByteArray out, err;
    QCOMPARE(run({"--csv", anna, luca}, out, err), 0);
    QVERIFY(out.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(out.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 4); // header, two rows, and the empty rest after the last CR LF
    QCOMPARE(lines.at(0), QString("file;cognome;nome;data;anni;mesi;media1;media2;media3;media4;media5;media6;"
                                  "totale1;totale2;totale3;totale4;totale5;totale6"));
    QVERIFY(lines.at(1).startsWith(anna + ";Rossi;Anna;14-11-2026;3;5;11;12;13;14;15;"));
    QVERIFY(lines.at(1).contains(";132;144;156;168;180;"));
    // A semicolon is quoted; a leading "=" cannot become a formula.
    QVERIFY(lines.at(2).startsWith(luca + QString::fromUtf8(";\"Dell'Orto; Łukasz\";'=Luca;")));
    QVERIFY(lines.at(3).isEmpty());
}

void TestReport::textUsesProfileSentences()
{
    QFile profili(dir.filePath("velmora/profili.ini"));
    QVERIFY(profili.open(QIODevice::WriteOnly));
    profili.write("[statistica aree]\r\np1=Gruppo sotto la media attesa.\r\np2=Gruppo nella media.\r\n"
                  "p3=Gruppo sopra.\r\n[statistica scansioni]\r\np2=Molti punteggi alti.\r\n");
    profili.close();
    QFile catalogue(appDir + "prog.ini");
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write("[frmMain]\r\nlblArea1=Il s\xE9 e l'altro:\r\n");
    catalogue.close();

    QByteArray out, err;
    QCOMPARE(run({anna}, out, err), 0);
    const QString text = QString::fromUtf8(out);
    QVERIFY(text.contains("Profili esaminati: 1"));
    QVERIFY(text.contains(QString::fromUtf8("Il sé e l'altro: 11")));
    QVERIFY(text.contains("Area 2: 12"));
    QVERIFY(text.contains("Gruppo sotto la media attesa."));
    QVERIFY(!text.contains("Gruppo nella media."));
    QFile::remove(profili.fileName());
    QFile::remove(catalogue.fileName());
}

void TestReport::textShowsKeysWithoutProfileTexts()
{
    QByteArray out, err;
    QCOMPARE(run({anna, luca}, out, err), 0);
    const QString text = QString::fromUtf8(out);
    QVERIFY(text.contains("Profili esaminati: 2"));
    const regole::Verifica v = regole::calcolaVerifica(report::caricaGruppo({anna, luca}).accumulatori);
    for (const QString &key : v.chiaviAree + v.chiaviScansioni)
        QVERIFY2(text.contains("[" + key + "]"), qPrintable(key));
}

void TestReport::refusedFilesPrintNothing()
{
    QByteArray out, err;
    const QString missing = dir.filePath("manca.sav");
    QCOMPARE(run({"--json", anna, broken, luca, missing}, out, err), 1);
    QVERIFY(out.isEmpty());
    const QStringList lines = QString::fromUtf8(err).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(broken));
    QVERIFY(lines.at(1).endsWith(missing));
}

void TestReport::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("only an option") << QStringList({"--json"});
    QTest::newRow("both formats") << QStringList({"--json", "--csv", "a.sav"});
    QTest::newRow("unknown option") << QStringList({"--xml", "a.sav"});
}

void TestReport::usage()
{
    QFETCH(QStringList, args);
    QByteArray out, err;
    QCOMPARE(run(args, out, err), 2);
    QVERIFY(out.isEmpty());
    QVERIFY(err.startsWith("uso: velmora-report"));
}

void TestReport::binaryExitStatuses()
{
    const struct
    {
        QStringList args;
        int status;
    } cases[] = {{{"--csv", anna}, 0}, {{anna, broken}, 1}, {{}, 2}, {{"--", "--json"}, 1}};
    for (const auto &c : cases) {
        QProcess p;
        p.start(VELMORA_REPORT_EXE, c.args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), c.status);
        if (c.status != 0)
            QVERIFY(p.readAllStandardOutput().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
