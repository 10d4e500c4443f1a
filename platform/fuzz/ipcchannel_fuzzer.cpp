// Feeds arbitrary bytes to the updater channel's message reader, as a server
// reads requests and a client reads replies. How to build and run: see
// ../CMakeLists.txt.
#include "ipcchannel.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes pick the limit, so that lengths meet it from both sides.
    const qint64 limit = (qint64(data[0]) << 8 | data[1]) + 1;
    QByteArray buffer(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    ipcchannel::Message message;
    while (true) {
        const qsizetype before = buffer.size();
        const ipcchannel::Decoded decoded = ipcchannel::decode(buffer, message, limit);
        if (decoded == ipcchannel::Decoded::Incomplete || decoded == ipcchannel::Decoded::Invalid) {
            // Nothing is taken from a message that is not read.
            if (buffer.size() != before)
                std::abort();
            break;
        }
        // Every message or goodbye read takes bytes, within the limit.
        if (buffer.size() >= before || before - buffer.size() > limit + 16)
            std::abort();
        if (decoded == ipcchannel::Decoded::Message) {
            // What was read writes back to bytes that read the same, less the
            // empty fields, which are never written.
            QList<ipcchannel::Field> kept;
            for (const ipcchannel::Field &field : message.fields)
                if (!field.name.isEmpty() && !field.value.isEmpty())
                    kept.append(field);
            QByteArray again = ipcchannel::encode(message);
            ipcchannel::Message reread;
            if (ipcchannel::decode(again, reread, limit) != ipcchannel::Decoded::Message || !again.isEmpty()
                || reread.id != message.id || reread.fields != kept)
                std::abort();
        }
    }
    return 0;
}
