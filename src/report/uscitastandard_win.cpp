// Standard output on Windows: a QFile over descriptor 1, in binary mode.
#include "uscita.h"

#include <QFile>

#include <fcntl.h>
#include <io.h>

namespace report {

namespace {

// The file comes first among the bases, so it exists when the destination takes it.
struct FileStandard
{
    FileStandard()
    {
        // In binary: the C library's text mode would write every LF as CR LF, and the CSV's
        // CR LF as CR CR LF.
        _setmode(1, _O_BINARY);
        file.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QFile file;
};

class DestinazioneStandard : private FileStandard, public DestinazioneDispositivo
{
public:
    DestinazioneStandard() : DestinazioneDispositivo(file) {}
};

} // namespace

std::unique_ptr<Destinazione> uscitaStandard()
{
    return std::make_unique<DestinazioneStandard>();
}

} // namespace report
