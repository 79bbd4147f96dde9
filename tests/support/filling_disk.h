#pragma once

// A device between a writer and its file that passes on a number of bytes
// and refuses the rest, as a disk that fills up would.

#include <QIODevice>

#include <memory>

namespace trovana::testing {

class FillingDisk : public QIODevice {
public:
    FillingDisk(QIODevice& file, qint64 limit)
        : m_file(file)
        , m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

    static constexpr const char* kReason = "No space left on device";

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_written + size > m_limit) {
            setErrorString(QString::fromLatin1(kReason));
            return -1;
        }
        m_written += size;
        return m_file.write(data, size);
    }

private:
    QIODevice& m_file;
    qint64 m_limit;
    qint64 m_written = 0;
};

// What a save puts between the encoder and the file: a disk full after
// `limit` bytes.
inline auto diskFullAfter(qint64 limit)
{
    return [limit](QIODevice& file) -> std::unique_ptr<QIODevice> { return std::make_unique<FillingDisk>(file, limit); };
}

}  // namespace trovana::testing
