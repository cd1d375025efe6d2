#include "application.h"

#include "messagebox.h"
#include "pictures.h"
#include "screenscale.h"
#include "widgets.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <vector>

#ifdef VELMORA_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef VELMORA_XCB
// Closed only once Qt has its own connection: an X server whose last client leaves resets
// itself (Xvfb, a bare X session), and Qt's connection would wait for that.
xcb_connection_t *probeConnection = nullptr;

QByteArray rootProperty(xcb_connection_t *connection, xcb_window_t root, const char *name, xcb_atom_t type)
{
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    if (!atom)
        return {};
    QByteArray value;
    if (atom->atom != XCB_ATOM_NONE) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, atom->atom, type, 0, 4096);
        if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            free(reply);
        }
    }
    free(atom);
    return value;
}

// Asked of the X server directly: a Qt application of its own would cost a whole platform
// start (tens of milliseconds). Qt's pixels are the server's divided by the desktop's font
// resolution over 96 (Xft.dpi) and by a QT_SCALE_FACTOR already given. An empty size when the
// server cannot be reached.
QSize x11AvailableArea()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return {};
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return {};
    }
    const xcb_screen_t *screen = screens.data;
    QSize area(screen->width_in_pixels, screen->height_in_pixels);
    // The window manager's work area (first desktop): the screen less its panels.
    const QByteArray workArea = rootProperty(connection, screen->root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (workArea.size() >= 16) {
        const auto *box = reinterpret_cast<const uint32_t *>(workArea.constData());
        if (box[2] > 0 && box[3] > 0)
            area = QSize(int(box[2]), int(box[3]));
    }
    double ratio = 1;
    const QByteArray resources = rootProperty(connection, screen->root, "RESOURCE_MANAGER", XCB_ATOM_STRING);
    for (const QByteArray &line : resources.split('\n')) {
        if (line.startsWith("Xft.dpi:")) {
            const double dpi = line.mid(8).trimmed().toDouble();
            if (dpi > 96)
                ratio = dpi / 96;
        }
    }
    probeConnection = connection;
    const double given = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (given > 0)
        ratio *= given;
    return QSize(int(area.width() / ratio), int(area.height() / ratio));
}
#endif

// The main screen's available area in the desktop's own pixels (after its scaling and any
// QT_SCALE_FACTOR already given).
QSize availableScreenArea(int argc, char **argv)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool qtOption = false;
    for (int i = 1; i < argc; ++i)
        qtOption = qtOption || qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "-display") == 0;
    // Windows tells it before Qt starts, when Qt is to draw on Windows' own screens.
    if (!qtOption && (platform.isEmpty() || platform.startsWith(QLatin1String("windows")))) {
        if (const QSize area = screenscale::systemWorkArea(); !area.isEmpty())
            return area;
    }
#ifdef VELMORA_XCB
    if ((platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) && !qEnvironmentVariableIsEmpty("DISPLAY")
        && !qtOption)
        return x11AvailableArea();
#endif
    // Elsewhere Qt's own view of the screens, from a short-lived application. Qt takes its own
    // options (-platform, -display) out of the arguments it is given: it gets copies, and the
    // program's application sees them all again.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char *> arguments;
    for (QByteArray &a : copies)
        arguments.push_back(a.data());
    arguments.push_back(nullptr);
    int count = argc;
    const QGuiApplication probe(count, arguments.data());
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

} // namespace

VelmoraApplication::VelmoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmora"));
#ifdef VELMORA_XCB
    if (probeConnection) {
        xcb_disconnect(probeConnection);
        probeConnection = nullptr;
    }
#endif
}

void VelmoraApplication::chooseScreenScale(int argc, char **argv)
{
    double factor = screenscale::chosen();
    if (factor == 0)
        factor = screenscale::automatic(availableScreenArea(argc, argv));
    if (factor == 1)
        return;
    // Qt multiplies the desktop's own factor by this one; a factor already given to Qt stays.
    const double given = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (given > 0)
        factor *= given;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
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
