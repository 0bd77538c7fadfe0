/*
 * Serves head, file part and tail as one stream through a single growing offset, each read running
 * on into the next section until the buffer is full.
 */
#include "core/network/one_pass_body.h"

#include <algorithm>
#include <cstring>

namespace zqv {

OnePassBody::OnePassBody(
    QByteArray head, std::unique_ptr<QFile> file, qint64 fileLength, QByteArray tail)
    : m_head(std::move(head))
    , m_file(std::move(file))
    , m_fileLength(m_file ? fileLength : 0)
    , m_tail(std::move(tail))
{
    // Unbuffered, so QIODevice reads nothing ahead and m_offset counts just what the reader has
    // taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 OnePassBody::readData(char* out, qint64 max)
{
    const qint64 fileEnd = m_head.size() + m_fileLength;
    qint64 done = 0;
    // With a head of 10, a file part of 100 and a tail of 5, reads of 50 give 10 + 40, then 50,
    // then 10 + 5 bytes.
    while (done < max && m_offset < length()) {
        qint64 n = 0;
        if (m_offset < m_head.size()) {
            n = std::min(max - done, m_head.size() - m_offset);
            std::memcpy(out + done, m_head.constData() + m_offset, std::size_t(n));
        } else if (m_offset < fileEnd) {
            n = m_file->read(out + done, std::min(max - done, fileEnd - m_offset));
            if (n <= 0) // the file shrank or broke while being sent
                return done > 0 ? done : -1;
        } else {
            const qint64 at = m_offset - fileEnd;
            n = std::min(max - done, m_tail.size() - at);
            std::memcpy(out + done, m_tail.constData() + at, std::size_t(n));
        }
        done += n;
        m_offset += n;
    }
    return done;
}

} // namespace zqv
