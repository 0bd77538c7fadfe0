#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <memory>

namespace zqv {

/// A request body that can be read once, front to back: bytes, then optionally a file's
/// first `fileLength` bytes, then more bytes. Qt sends a request a second time on its own
/// when a kept-alive connection it reused is closed under it (a sign-in would reach the back
/// end twice); it can only do that by rewinding the body, and this one refuses, so such a
/// request fails instead.
class OnePassBody final : public QIODevice {
public:
    explicit OnePassBody(QByteArray head, std::unique_ptr<QFile> file = {}, qint64 fileLength = 0,
        QByteArray tail = {});

    qint64 length() const { return m_head.size() + m_fileLength + m_tail.size(); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return length() - m_offset; }

protected:
    qint64 readData(char* out, qint64 max) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileLength;
    QByteArray m_tail;
    qint64 m_offset = 0;
};

} // namespace zqv
