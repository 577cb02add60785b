/*
 * Keeps one minizip handle, opened from the path in the constructor and closed in the destructor;
 * IsOpen is false when opening failed. Contains looks up a member by its UTF-8 name, which also
 * makes it minizip's current file. Read relies on that step: it sizes the buffer from the member's
 * directory entry, unpacks the member, and returns true with the bytes or false with an empty
 * buffer.
 */
#include "widgets/ZipArchive.h"

#include <minizip/unzip.h>
#include <QFile>

TZipArchive::TZipArchive(const QString& path) {
    handle_ = unzOpen64(QFile::encodeName(path).constData());
}

TZipArchive::~TZipArchive() {
    if (handle_)
        unzClose(static_cast<unzFile>(handle_));
}

bool TZipArchive::Contains(const QString& member) const {
    return handle_ &&
           unzLocateFile(static_cast<unzFile>(handle_), member.toUtf8().constData(), 0) == UNZ_OK;
}

bool TZipArchive::Read(const QString& member, QByteArray& bytes) const {
    bytes.clear();
    if (!Contains(member))
        return false;
    auto* zip = static_cast<unzFile>(handle_);
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    bytes.resize(qsizetype(info.uncompressed_size));
    qsizetype done = 0;
    bool ok = true;
    // Reads run in chunks of at most 2^30 bytes, because minizip takes the count as an unsigned
    // int and returns an int. A zero-byte member skips the loop and comes back as true with empty
    // bytes.
    while (done < bytes.size()) {
        const int n = unzReadCurrentFile(
            zip, bytes.data() + done, unsigned(std::min<qsizetype>(bytes.size() - done, 1 << 30)));
        if (n <= 0) {
            ok = false;
            break;
        }
        done += n;
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;  // a CRC mismatch: the member is damaged
    if (!ok)
        bytes.clear();
    return ok;
}
