#include "istanza.h"

#include "filereader.h"
#include "safewrite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

namespace {

// A hand-over is a list of absolute names in UTF-8, each followed by a NUL, in a file named
// "<time in ms>-<process>.consegna", so they are taken in the order they came. The safe writer
// writes it under another name first: a reader never meets half of one.
const QString estensione = QStringLiteral(".consegna");
// Taken: renamed first, so that only one reader, or the sender taking it back, gets it.
const QString presa = QStringLiteral(".presa");
// A sender waits seconds; a hand-over older than this was left by one that was killed.
constexpr qint64 vecchiaMs = 120 * 1000;
constexpr qint64 massimoByte = 4 * 1024 * 1024;

} // namespace

IstanzaUnica::IstanzaUnica(const QString &cartella, QObject *parent)
    : QObject(parent), cartella(cartella), lock(cartella + QStringLiteral("/velmora.lock"))
{
    // Never stale by age: the first may run for days. QLockFile still takes over the lock of a
    // process that no longer runs.
    lock.setStaleLockTime(0);
}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::consegne() const
{
    return cartella + QStringLiteral("/consegne");
}

bool IstanzaUnica::prima()
{
    if (lock.isLocked())
        return true;
    if (cartella.isEmpty() || !QDir().mkpath(cartella))
        return true;
    if (lock.tryLock(0))
        return true;
    return lock.error() != QLockFile::LockFailedError;
}

bool IstanzaUnica::consegna(const QStringList &files, int attesaMs)
{
    QByteArray dati;
    for (const QString &f : files) {
        dati += f.toUtf8();
        dati += '\0';
    }
    if (cartella.isEmpty() || !QDir().mkpath(consegne()))
        return false;
    const QString nome = consegne() + QStringLiteral("/%1-%2")
                                          .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                                          .arg(QCoreApplication::applicationPid())
        + estensione;
    if (!safewrite::writeFile(nome, dati))
        return false;
    QElapsedTimer tempo;
    tempo.start();
    for (int giro = 1; tempo.elapsed() < attesaMs; ++giro) {
        if (!QFileInfo::exists(nome))
            return true;
        // The first may have ended meanwhile: then this start takes its place.
        if (giro % 10 == 0 && lock.tryLock(0))
            break;
        QThread::msleep(20);
    }
    // Taken back, unless the first took it at the last moment.
    return !QFile::remove(nome);
}

void IstanzaUnica::ascolta()
{
    if (timer || cartella.isEmpty())
        return;
    QDir().mkpath(consegne());
    watcher = new QFileSystemWatcher(this);
    watcher->addPath(consegne());
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &IstanzaUnica::raccogli);
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &IstanzaUnica::raccogli);
    timer->start();
    // Those that came while the program was starting.
    QTimer::singleShot(0, this, &IstanzaUnica::raccogli);
}

void IstanzaUnica::raccogli()
{
    const QDir dir(consegne());
    const QStringList nomi = dir.entryList({QLatin1Char('*') + estensione}, QDir::Files, QDir::Name);
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    FileReader reader(massimoByte);
    for (const QString &n : nomi) {
        const QString percorso = dir.filePath(n);
        const QString preso = percorso.chopped(estensione.size()) + presa;
        if (!QFile::rename(percorso, preso))
            continue; // taken back by its sender
        const bool vecchia = adesso - QFileInfo(preso).lastModified().toMSecsSinceEpoch() > vecchiaMs;
        const bool letta = reader.read(FileReader::nativePath(preso)) == FileReader::Ok;
        QFile::remove(preso);
        if (!letta || vecchia)
            continue;
        QStringList files;
        const QByteArrayView dati = reader.data();
        qsizetype inizio = 0;
        for (qsizetype i = 0; i < dati.size(); ++i) {
            if (dati[i] == '\0') {
                files.append(QString::fromUtf8(dati.sliced(inizio, i - inizio)));
                inizio = i + 1;
            }
        }
        emit fileRicevuti(files);
    }
}
