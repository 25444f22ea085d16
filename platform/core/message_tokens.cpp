/*
 * Keeps one token per window handle for the whole process, and makes and compares tokens. The map
 * is shared between threads, so reading and setting both take the mutex.
 */
#include "platform/core/message_tokens.h"

#include <QRandomGenerator>
#include <map>
#include <mutex>

namespace {

std::mutex tokens_mutex;
// Never destroyed: a message may still arrive from another thread after main.
std::map<WindowHandle, QByteArray>& tokens = *new std::map<WindowHandle, QByteArray>;

} // namespace

namespace platform {

// Gives a copy made under the lock, so a later change to the map cannot affect it. An unknown
// handle gives an empty token, which same_token matches with nothing.
QByteArray token_for(WindowHandle handle) {
    const std::lock_guard lock(tokens_mutex);
    const auto found = tokens.find(handle);
    return found == tokens.end() ? QByteArray() : found->second;
}

bool same_token(const QByteArray& expected, const QByteArray& given) {
    if (expected.isEmpty() || expected.size() != given.size())
        return false;
    // Differences are gathered over the whole length instead of stopping at the first, so the time
    // taken does not tell how many leading bytes were right.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return difference == 0;
}

} // namespace platform

QByteArray new_message_token() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // Four 32-bit words are 16 bytes and become 32 hexadecimal characters, well within
    // max_frame_token.
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

void set_message_token(WindowHandle handle, const QByteArray& token) {
    const std::lock_guard lock(tokens_mutex);
    // Replaces any token set earlier for the same handle.
    tokens[handle] = token;
}
