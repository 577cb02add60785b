#pragma once

#include <QByteArray>
#include <QString>

// Reads members of a zip file (the container of .xlsx and .ods workbooks) through minizip.
class TZipArchive {
public:
    explicit TZipArchive(const QString& path);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    bool Contains(const QString& member) const;
    // The member's bytes; false when it is missing or cannot be unpacked.
    bool Read(const QString& member, QByteArray& bytes) const;

private:
    void* handle_ = nullptr;
};
