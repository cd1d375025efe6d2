// A bare Qt Widgets program with a given number of plain widgets in three windows, one shown,
// ended at its first paint: what start-up costs without the program's own work.
//   startup_bare WIDGETS [PICTURE]
// With PICTURE (a title picture), the shown window also paints what the program's start screen
// paints with Qt alone: the picture stretched smoothly over the window, and its captions in its
// six faces. That floor tells Qt's cost of the start screen's look from the program's own work.
#include "startup_common.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cstring>
#include <iterator>

namespace {

class PictureWindow : public QWidget
{
public:
    QPixmap picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), picture);
    }
};

// The picture's pixels where the file has them, as the program takes its own from its
// resources: a 32-bit BMP is a header before rows of 32-bit pixels, top-down when its height is
// negative. Qt's BMP reader converts pixel by pixel, and would be counted in the floor.
QImage pictureInPlace(const QString &path)
{
    static QByteArray bytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bytes = file.readAll();
    const auto field = [](const char *at) {
        qint32 v;
        std::memcpy(&v, at, sizeof v);
        return qFromLittleEndian(v);
    };
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        return {};
    const qint32 offset = field(bytes.constData() + 10);
    const qint32 width = field(bytes.constData() + 18);
    const qint32 height = field(bytes.constData() + 22);
    const quint16 bits = quint16(uchar(bytes[28]) | uchar(bytes[29]) << 8);
    if (bits != 32 || height >= 0 || width <= 0 || offset < 54
        || qint64(offset) + qint64(width) * 4 * -qint64(height) > bytes.size())
        return {};
    return QImage(reinterpret_cast<const uchar *>(bytes.constData() + offset), width, -height, width * 4,
                  QImage::Format_RGB32);
}

QFont face(int pixels, bool bold, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The start screen's captions, faces and places at 1280 by 1024; returns the widgets made.
int addStartScreenLook(QWidget *window)
{
    struct Caption
    {
        const char *text;
        QFont font;
        QRect bounds;
        bool button;
    };
    const QString scopo = QStringLiteral("PROGRAMMAZIONE DEGLI OBIETTIVI DIDATTICI NELLA SCUOLA DELL'INFANZIA");
    const Caption captions[] = {
        {"Programma didattico", face(16, true), {503, 876, 273, 20}, false},
        {"Versione 3 per la scuola dell'infanzia", face(11, true), {499, 910, 281, 13}, false},
        {"3 ANNI", face(24, true), {517, 570, 250, 32}, false},
        {"3 ANNI", face(24, true), {515, 569, 250, 33}, false},
        {"VELMORA", face(48, true), {488, 97, 312, 56}, false},
        {nullptr, face(24, true), {357, 316, 570, 54}, false},
        {nullptr, face(24, true), {355, 314, 570, 54}, false},
        {"VELMORA", face(48, true), {484, 94, 312, 56}, false},
        {"Inserimento dati", face(13, true, true), {245, 937, 150, 27}, true},
        {"Fine programma", face(13, true, true), {560, 937, 150, 27}, true},
        {"Statistiche", face(13, true, true), {872, 937, 150, 27}, true},
        {"Impostazioni", face(11, true), {1160, 10, 110, 22}, true},
    };
    for (const Caption &c : captions) {
        const QString text = c.text ? QString::fromUtf8(c.text) : scopo;
        QWidget *w = nullptr;
        if (c.button) {
            w = new QPushButton(text, window);
        } else {
            auto *label = new QLabel(text, window);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(!c.text);
            w = label;
        }
        w->setFont(c.font);
        w->setGeometry(c.bounds);
    }
    return int(std::size(captions));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    PictureWindow shown;
    QWidget second;
    QWidget third;
    int made = 3;
    if (argc > 2) {
        // The program's faces for every control, as the program sets them.
        app.setFont(face(11, false));
        shown.picture = QPixmap::fromImage(pictureInPlace(QString::fromLocal8Bit(argv[2])));
        if (shown.picture.isNull())
            qFatal("startup_bare: no picture in %s", argv[2]);
        made += addStartScreenLook(&shown);
    }
    QWidget *parents[3] = {&shown, &second, &third};
    for (int i = made; i < count; ++i) {
        QWidget *parent = parents[i % 3];
        QWidget *w = nullptr;
        switch (i % 3) {
        case 0: w = new QLabel(QStringLiteral("Etichetta %1").arg(i), parent); break;
        case 1: w = new QLineEdit(parent); break;
        default: w = new QPushButton(QStringLiteral("Pulsante"), parent); break;
        }
        w->setGeometry((i * 37) % 800, (i * 23) % 500, 120, 22);
    }
    FirstPaint probe(&shown, count);
    shown.resize(874, 509);
    // As the program's start screen: without a window manager (a bare X server) showMaximized
    // alone leaves the window at its own size, and the floor would paint a third as much.
    if (QScreen *screen = shown.screen())
        shown.setGeometry(screen->availableGeometry());
    shown.showMaximized();
    return app.exec();
}
