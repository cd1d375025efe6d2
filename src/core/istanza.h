#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// One Velmora per user and desktop session. The first start holds a lock file; a later start
// (a file manager opening profiles while Velmora runs) hands its files to it through a folder
// and ends. Only files and the lock are shared, so it works wherever QtCore does.
class IstanzaUnica : public QObject
{
    Q_OBJECT

public:
    // cartella: where the lock and the hand-over folder live; see cartellaUtente().
    explicit IstanzaUnica(const QString &cartella, QObject *parent = nullptr);
    ~IstanzaUnica() override;

    // The folder for this user and session on this computer, never a shared one: a home folder
    // on a school's server may be seen by the same teacher at two computers. Empty when the
    // system has none: then every start is a first one.
    static QString cartellaUtente();

    // Whether this process is the first: it then holds the lock until it ends. The lock of a
    // Velmora that was killed is taken over. Where no lock can be made (a folder that cannot be
    // written), every start is a first one, as before.
    bool prima();

    // For a later start: hands the files to the first and waits until it takes them. False when
    // it did not take them within attesaMs (it hangs, or it ended meanwhile): the files are taken
    // back, and this start opens them itself, holding the lock if the first has ended.
    bool consegna(const QStringList &files, int attesaMs = 10000);

    // For the first: from now on emits fileRicevuti for every hand-over, also for those that
    // were waiting already. The folder is watched, and looked at every second where watching
    // does not work.
    void ascolta();

signals:
    // Absolute names, in the order given; empty when a later start named no file.
    void fileRicevuti(const QStringList &files);

private:
    void raccogli();
    QString consegne() const;

    QString cartella;
    QLockFile lock;
    QFileSystemWatcher *watcher = nullptr;
    QTimer *timer = nullptr;
};
