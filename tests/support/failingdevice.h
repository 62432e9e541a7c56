// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

// A device in memory whose reads and writes each fail once a number of bytes went through, as a
// disk that breaks down in the middle of a file.
class FailingDevice : public QIODevice
{
public:
    // Reads deliver the first bytes of data; writes collect in written().
    FailingDevice(qint64 failAfter, const QByteArray &data = {})
        : m_failAfter(failAfter), m_data(data)
    {
    }

    bool openFor(OpenMode mode) { return open(mode | QIODevice::Unbuffered); }
    QByteArray written() const { return m_written; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_read >= m_failAfter)
            return fail("Read error");
        const qint64 n =
                std::min({ maxSize, m_failAfter - m_read, qint64(m_data.size()) - m_read });
        std::copy_n(m_data.constData() + m_read, n, data);
        m_read += n;
        return n;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_written.size() >= m_failAfter)
            return fail("Write error");
        const qint64 n = std::min(size, m_failAfter - m_written.size());
        m_written.append(data, n);
        return n;
    }

private:
    qint64 fail(const char *reason)
    {
        setErrorString(QString::fromLatin1(reason));
        return -1;
    }

    qint64 m_failAfter;
    qint64 m_read = 0;
    QByteArray m_data;
    QByteArray m_written;
};
