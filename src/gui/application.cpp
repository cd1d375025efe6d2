#include "application.h"

#include "messagebox.h"
#include "pictures.h"
#include "widgets.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <exception>

VelmoraApplication::VelmoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmora"));
}

void VelmoraApplication::setIconAfterFirstPaint(QWidget *window)
{
    iconWindow = window;
    window->installEventFilter(this);
}

bool VelmoraApplication::eventFilter(QObject *watched, QEvent *event)
{
    // Every form shows the application's icon; decoding it waits until the start screen is on
    // screen, so it does not delay the first frame.
    if (watched == iconWindow && event->type() == QEvent::Paint) {
        iconWindow->removeEventFilter(this);
        iconWindow = nullptr;
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(QIcon(QPixmap::fromImage(pictures::read(QStringLiteral(":/velmora.png"), "png"))));
        });
    }
    return QApplication::eventFilter(watched, event);
}

bool VelmoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        MessageBox::error(activeWindow(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        MessageBox::error(activeWindow(), QStringLiteral("Errore imprevisto"));
    }
    return false;
}

void VelmoraApplication::setUpFontsAndLanguage()
{
    // Fonts the forms do not name (message boxes, dialogs) follow the program's face.
    QFont base = font();
    base.setFamily(widgets::installedFamily(QStringLiteral("MS Sans Serif")));
    setFont(base);
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}
