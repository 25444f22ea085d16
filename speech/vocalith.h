/* The speech library's C interface. Texts are 0-terminated UTF-16. A text
 * the library writes goes into the caller's buffer, whose room is fixed for
 * each function (in code units, terminator included), and is cut to fit.
 * Results are 32-bit: the library's codes, or the count asked for. */
#ifndef VOCALITH_H
#define VOCALITH_H

#include <stdint.h>
#ifdef __cplusplus
#define VOCALITH_CHAR16 char16_t
extern "C" {
#else
#include <uchar.h>
#define VOCALITH_CHAR16 char16_t
#endif

#define VOCALITH_API __attribute__((visibility("default")))

/* The 246-byte header of a voice library file, little-endian, unpadded. */
#pragma pack(push, 1)
typedef struct whcfhead {
    int16_t m_headlen;
    int16_t m_verid;
    uint16_t m_cnname[50];
    uint16_t m_enname[50];
    uint32_t m_tfaddr;
    uint32_t m_tflen;
    uint32_t m_yycunt;
    uint16_t m_sf[9];
    uint32_t m_snddatalen;
    uint32_t m_length;
    uint32_t m_tag;
} whcfhead;
#pragma pack(pop)

/* The room of the caller's buffer for GetLibName, GetLibFileName and
 * GetCurrentLib. */
#define VOCALITH_LIB_NAME_ROOM 50
#define VOCALITH_LIB_FILE_NAME_ROOM 255
#define VOCALITH_CURRENT_LIB_ROOM 100

VOCALITH_API int32_t SpeakText(const VOCALITH_CHAR16* s);
VOCALITH_API int32_t ConvertTextToWav(const VOCALITH_CHAR16* sfname, const VOCALITH_CHAR16* txt);
VOCALITH_API int32_t BindCallEvent(int32_t handle);
VOCALITH_API int32_t SpeakStop(void);
VOCALITH_API int32_t SpeakPinyin(const VOCALITH_CHAR16* ts);
VOCALITH_API int32_t NS_SpeakText(const VOCALITH_CHAR16* ts);
VOCALITH_API int32_t NS_SpeakPinyin(const VOCALITH_CHAR16* ts);
VOCALITH_API int32_t GetLibCount(void);
/* Library numbers count from 1; 0 for one outside the list leaves the
 * buffer untouched. */
VOCALITH_API int32_t GetLibName(uint32_t lid, VOCALITH_CHAR16* rlname);
VOCALITH_API int32_t GetLibInfo(uint32_t lid, whcfhead* rinfo);
VOCALITH_API int32_t GetLibFileName(uint32_t lid, VOCALITH_CHAR16* rlname);
VOCALITH_API int32_t SetLib(const VOCALITH_CHAR16* rlname);
/* The number of characters written, the terminator not counted. */
VOCALITH_API int32_t GetCurrentLib(VOCALITH_CHAR16* rlname);

#ifdef __cplusplus
}
static_assert(sizeof(whcfhead) == 246, "the voice library header is 246 bytes");
#endif

#endif
