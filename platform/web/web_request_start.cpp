/*
 * Judges a connection by its first bytes alone. Plain HTTP is settled by one byte; for TLS the
 * whole first record is awaited, then `FieldReader` walks its client hello to the ALPN names.
 * Nothing is kept between calls, so after `incomplete` the caller must pass the bytes from the
 * connection's start again.
 */
#include "platform/web/web_request_start.h"

namespace platform {

namespace {

constexpr quint8 handshake_record = 0x16;
constexpr quint8 client_hello = 1;
constexpr quint32 alpn_extension = 0x10;
// The most a TLS record carries.
constexpr qsizetype longest_record = 1 << 14;

// Reads the fields of a TLS message in turn; once a field runs past the end,
// every read gives nothing.
class FieldReader {
  public:
    explicit FieldReader(QByteArrayView bytes) : bytes_(bytes) {}

    quint32 number(int size) {
        // Moving to the end makes later reads fail too, so callers need no check after each field.
        if (left() < size) {
            at_ = bytes_.size();
            return 0;
        }
        // Big-endian: the bytes 0x01 0x02 give 258.
        quint32 value = 0;
        for (int read = 0; read < size; ++read)
            value = value << 8 | quint8(bytes_[at_++]);
        return value;
    }

    QByteArrayView take(qsizetype size) {
        if (left() < size) {
            at_ = bytes_.size();
            return {};
        }
        const QByteArrayView part = bytes_.sliced(at_, size);
        at_ += size;
        return part;
    }

    // A field led by its length in `size` bytes.
    QByteArrayView field(int size) { return take(number(size)); }

    qsizetype left() const { return bytes_.size() - at_; }

  private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

bool offers_http(QByteArrayView hello) {
    FieldReader message(hello);
    if (message.number(1) != client_hello)
        return false;
    // A length beyond the bytes at hand gives an empty body, hence no extensions and the answer
    // false.
    FieldReader body(message.field(3));
    body.take(2 + 32); // version and random
    body.field(1);     // session
    body.field(2);     // cipher suites
    body.field(1);     // compression methods
    FieldReader extensions(body.field(2));
    // Ends on malformed input too, as each read moves forward or jumps to the end.
    while (extensions.left() > 0) {
        const quint32 type = extensions.number(2);
        FieldReader data(extensions.field(2));
        // The extension's data is already taken, so the next turn starts at the following
        // extension.
        if (type != alpn_extension)
            continue;
        FieldReader names(data.field(2));
        while (names.left() > 0) {
            const QByteArrayView name = names.field(1);
            if (name == "http/1.1" || name == "h2")
                return true;
        }
    }
    return false;
}

} // namespace

RequestStart web_request_start(GateAllows allows, QByteArrayView bytes) {
    if (bytes.isEmpty())
        return RequestStart::incomplete;
    const quint8 first = quint8(bytes[0]);
    if (allows == GateAllows::http)
        return first >= 'A' && first <= 'Z' ? RequestStart::web : RequestStart::other;
    if (allows != GateAllows::tls || first != handshake_record)
        return RequestStart::other;
    if (bytes.size() < 5)
        return RequestStart::incomplete;
    const qsizetype length = quint8(bytes[3]) << 8 | quint8(bytes[4]);
    // Checked before waiting for the body, so a header announcing 0x4001 (16385) bytes is refused
    // at once.
    if (length > longest_record)
        return RequestStart::other;
    if (bytes.size() < 5 + length)
        return RequestStart::incomplete;
    return offers_http(bytes.sliced(5, length)) ? RequestStart::web : RequestStart::other;
}

} // namespace platform
