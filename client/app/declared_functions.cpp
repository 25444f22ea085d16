/*
 * Wraps the functions of the Vocalith speech library in plain C++ calls that take QString. A
 * constant per function pairs its exported name with its signature, and the wrapper of nearly the
 * same name converts the arguments and returns the library's result unchanged. Texts going in are
 * passed as pointers into the caller's string, while texts coming back go through with_buffer.
 */
#include "client/app/declared_functions.h"

#include "platform/core/declared_function.h"

#include <algorithm>
#include <vector>

namespace {

template <class Signature> using Vocalith = platform::DeclaredFunction<Signature>;

// The signatures must match the library's exports, since a function looked up by name gives the
// compiler nothing to check them against.
const Vocalith<int32_t(const char16_t*)> SpeakTextCall("Vocalith", "SpeakText");
const Vocalith<int32_t(const char16_t*, const char16_t*)> ConvertTextToWavCall("Vocalith",
                                                                               "ConvertTextToWav");
const Vocalith<int32_t(int32_t)> BindCallEventCall("Vocalith", "BindCallEvent");
const Vocalith<int32_t()> SpeakStopCall("Vocalith", "SpeakStop");
const Vocalith<int32_t(const char16_t*)> SpeakPinyinCall("Vocalith", "SpeakPinyin");
const Vocalith<int32_t(const char16_t*)> NS_SpeakTextCall("Vocalith", "NS_SpeakText");
const Vocalith<int32_t(const char16_t*)> NS_SpeakPinyinCall("Vocalith", "NS_SpeakPinyin");
const Vocalith<int32_t()> GetLibCountCall("Vocalith", "GetLibCount");
const Vocalith<int32_t(uint32_t, char16_t*)> GetLibNameCall("Vocalith", "GetLibName");
const Vocalith<int32_t(uint32_t, whcfhead*)> GetLibInfoCall("Vocalith", "GetLibInfo");
const Vocalith<int32_t(uint32_t, char16_t*)> GetLibFileNameCall("Vocalith", "GetLibFileName");
const Vocalith<int32_t(const char16_t*)> SetLibCall("Vocalith", "SetLib");
const Vocalith<int32_t(char16_t*)> GetCurrentLibCall("Vocalith", "GetCurrentLib");

// utf16() gives a null-terminated text. The pointer holds only while `s` lives unchanged, which
// covers the duration of a call.
const char16_t* text(const QString& s) {
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// Passes the caller's text as a buffer with at least the room the library
// writes into, and takes back the text it then holds.
template <class Call> int with_buffer(QString& rlname, qsizetype room, Call call) {
    // One unit more than the text for its terminator, or the library's room if that is larger. The
    // zero fill ends the copied text: two blanks need 3 units, and a larger room leaves zeros
    // behind them.
    std::vector<char16_t> buffer(std::max(rlname.size() + 1, room), u'\0');
    std::copy(text(rlname), text(rlname) + rlname.size(), buffer.begin());
    const int result = call(buffer.data());
    // Reads up to the first null, so the caller's string may come back longer or shorter than it
    // was. If the library writes nothing, the copied text returns as it went in, and if the call
    // throws, rlname is not touched.
    rlname = QString::fromUtf16(buffer.data());
    return result;
}

} // namespace

int speaktext(const QString& s) {
    return SpeakTextCall(text(s));
}
int converttexttowav(const QString& sfname, const QString& txt) {
    return ConvertTextToWavCall(text(sfname), text(txt));
}
int bindcallevent(int32_t handle) {
    return BindCallEventCall(handle);
}
int speakstop() {
    return SpeakStopCall();
}
int speakpinyin(const QString& ts) {
    return SpeakPinyinCall(text(ts));
}
int ns_speaktext(const QString& ts) {
    return NS_SpeakTextCall(text(ts));
}
int ns_speakpinyin(const QString& ts) {
    return NS_SpeakPinyinCall(text(ts));
}
int getlibcount() {
    return GetLibCountCall();
}

// The 16-bit number widens to the 32-bit parameter without loss.
int getlibname(uint16_t lid, QString& rlname) {
    return with_buffer(rlname, VOCALITH_LIB_NAME_ROOM,
                       [lid](char16_t* buffer) { return GetLibNameCall(lid, buffer); });
}

// The library gets the address of the caller's own structure, with no buffer between.
int getlibinfo(uint16_t lid, whcfhead& rinfo) {
    return GetLibInfoCall(lid, &rinfo);
}

int getlibfilename(uint16_t lid, QString& rlname) {
    return with_buffer(rlname, VOCALITH_LIB_FILE_NAME_ROOM,
                       [lid](char16_t* buffer) { return GetLibFileNameCall(lid, buffer); });
}

int setlib(const QString& rlname) {
    return SetLibCall(text(rlname));
}

// The room is the constant for this call, so a short string from the caller is enough.
int getcurrentlib(QString& rlname) {
    return with_buffer(rlname, VOCALITH_CURRENT_LIB_ROOM,
                       [](char16_t* buffer) { return GetCurrentLibCall(buffer); });
}
