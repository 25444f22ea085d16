#include "client/app/declared_functions.h"

#include "platform/declared_function.h"

#include <vector>

namespace {

template <class Signature> using Vocalith = platform::DeclaredFunction<Signature>;

const Vocalith<int16_t(const char16_t*)> SpeakTextCall("Vocalith", "SpeakText");
const Vocalith<int16_t(const char16_t*, const char16_t*)> ConvertTextToWavCall("Vocalith",
                                                                               "ConvertTextToWav");
const Vocalith<int16_t(int32_t)> BindCallEventCall("Vocalith", "BindCallEvent");
const Vocalith<int16_t()> SpeakStopCall("Vocalith", "SpeakStop");
const Vocalith<int16_t(const char16_t*)> SpeakPinyinCall("Vocalith", "SpeakPinyin");
const Vocalith<int16_t(const char16_t*)> NS_SpeakTextCall("Vocalith", "NS_SpeakText");
const Vocalith<int16_t(const char16_t*)> NS_SpeakPinyinCall("Vocalith", "NS_SpeakPinyin");
const Vocalith<int16_t()> GetLibCountCall("Vocalith", "GetLibCount");
const Vocalith<int16_t(uint16_t, char16_t*, int32_t)> GetLibNameCall("Vocalith", "GetLibName");
const Vocalith<int16_t(uint16_t, whcfhead*)> GetLibInfoCall("Vocalith", "GetLibInfo");
const Vocalith<int16_t(uint16_t, char16_t*, int32_t)> GetLibFileNameCall("Vocalith",
                                                                         "GetLibFileName");
const Vocalith<int16_t(const char16_t*)> SetLibCall("Vocalith", "SetLib");
const Vocalith<int16_t(char16_t*, int32_t)> GetCurrentLibCall("Vocalith", "GetCurrentLib");

const char16_t* text(const QString& s) {
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// Passes the caller's text as a buffer as long as it is, and takes back what
// the library wrote into it.
template <class Call> int with_buffer(QString& rlname, Call call) {
    std::vector<char16_t> buffer(rlname.size() + 1, u'\0');
    std::copy(text(rlname), text(rlname) + rlname.size(), buffer.begin());
    const int result = call(buffer.data(), static_cast<int32_t>(buffer.size()));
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
int bindcallevent(long handle) {
    return BindCallEventCall(static_cast<int32_t>(handle));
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

int getlibname(unsigned lid, QString& rlname) {
    return with_buffer(rlname, [lid](char16_t* buffer, int32_t capacity) {
        return GetLibNameCall(static_cast<uint16_t>(lid), buffer, capacity);
    });
}

int getlibinfo(unsigned lid, whcfhead& rinfo) {
    return GetLibInfoCall(static_cast<uint16_t>(lid), &rinfo);
}

int getlibfilename(unsigned lid, QString& rlname) {
    return with_buffer(rlname, [lid](char16_t* buffer, int32_t capacity) {
        return GetLibFileNameCall(static_cast<uint16_t>(lid), buffer, capacity);
    });
}

int setlib(const QString& rlname) {
    return SetLibCall(text(rlname));
}

int getcurrentlib(QString& rlname) {
    return with_buffer(rlname, [](char16_t* buffer, int32_t capacity) {
        return GetCurrentLibCall(buffer, capacity);
    });
}
