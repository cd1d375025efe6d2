#include "motivoerrore.h"

#include <cerrno>

namespace motivoerrore {

QString testo(int codice)
{
    const char *t = nullptr;
    switch (codice) {
    case ENOSPC: t = "il disco \xC3\xA8 pieno"; break;
#ifdef EDQUOT
    case EDQUOT: t = "spazio concesso sul disco esaurito"; break;
#endif
    case EFBIG: t = "file troppo grande per il disco"; break;
    case EACCES:
    case EPERM: t = "permesso negato"; break;
    case EROFS: t = "disco in sola lettura"; break;
    case ENAMETOOLONG: t = "il nome del file \xC3\xA8 troppo lungo"; break;
    case ENOENT: t = "file o cartella inesistente"; break;
    case ENOTDIR: t = "una parte del percorso non \xC3\xA8 una cartella"; break;
    case EISDIR: t = "\xC3\xA8 una cartella"; break;
    case EIO: t = "errore di lettura o scrittura sul disco"; break;
    case EPIPE: t = "il programma che riceveva i dati li ha chiusi"; break;
    case EBADF: t = "file chiuso o non aperto per questo uso"; break;
    case EMFILE:
    case ENFILE: t = "troppi file aperti"; break;
    case ENOMEM: t = "memoria insufficiente"; break;
#ifdef ELOOP
    case ELOOP: t = "troppi collegamenti simbolici nel percorso"; break;
#endif
    case ENXIO:
    case ENODEV: t = "periferica inesistente"; break;
    case EBUSY: t = "file o periferica occupata"; break;
    case EINVAL: t = "operazione non ammessa su questo file"; break;
    default: break;
    }
    if (t)
        return QString::fromUtf8(t);
    return QStringLiteral("errore di sistema numero %1").arg(codice);
}

} // namespace motivoerrore
