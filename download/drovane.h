/* The download library's C interface. Texts are 0-terminated 8-bit texts
 * (UTF-8); folders end in "/". Integers are 32-bit. A slot is an item's
 * index, 0 to 1023; the library refuses any other value. Texts the library
 * returns belong to it and stay valid until the same function is called
 * again on the same thread; copy them at once. Call everything from one
 * thread, after QoInitializtion. */
#ifndef DROVANE_H
#define DROVANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DROVANE_API __attribute__((visibility("default")))

/* Posted to the window bound with QoBindStateWindow: wParam the state code
 * (-1 as 4294967295), lParam the slot. */
#define DROVANE_STATE_MESSAGE 1024
/* Posted to the main window given at initialisation: wParam an item code,
 * lParam the slot. */
#define DROVANE_ITEM_MESSAGE 1025

/* State codes: 9 and below the state an item is in, 100 and above what has
 * just changed about it. */
enum {
    DROVANE_STATE_FAILED = -1,
    DROVANE_STATE_ENDED = 0,
    DROVANE_STATE_RUNNING = 1,
    DROVANE_STATE_PAUSED = 2,
    DROVANE_STATE_FINISHED = 3,
    DROVANE_STATE_ASKING_SIZE = 4,
    DROVANE_STATE_COPYING = 5,
    DROVANE_STATE_FETCHING_LIST = 6,
    DROVANE_STATE_PROGRESS = 100,     /* more bytes received */
    DROVANE_STATE_SIZE_KNOWN = 101,   /* the item's state line changed */
    DROVANE_STATE_DELETED = 102,      /* the slot is empty now */
    DROVANE_STATE_NAME_FETCHED = 103, /* the package-name file was fetched */
};

/* Item codes. */
enum {
    DROVANE_ITEM_NAME_FETCHED = 1, /* the package-name file was fetched */
    DROVANE_ITEM_FINISHED = 2,     /* the output file is complete */
    /* a stopped or failed item was asked for again and runs */
    DROVANE_ITEM_ASKED_AGAIN = 3,
    /* the service's document no longer has the item's size: what was
     * received is dropped */
    DROVANE_ITEM_STARTED_AFRESH = 4,
    /* the download folder could not be written (a full disk): the item failed */
    DROVANE_ITEM_NOT_WRITTEN = 5,
    /* An asked-for item could not start, lParam -1: its item file could not
     * be written into the download folder. */
    DROVANE_ITEM_NOT_STARTED = 6,
    /* An asked-for item could not start, lParam -1: every slot is taken.
     * Its item file stays and the item starts at the next initialisation. */
    DROVANE_ITEM_LIST_FULL = 7,
    /* A queued request was dropped, lParam -1: its address is not on the
     * service's host. */
    DROVANE_ITEM_OTHER_SERVICE = 8,
};

/* The fields QoReadItemInfo reads. */
enum {
    DROVANE_FIELD_NAME = 0,
    DROVANE_FIELD_ITEM_ID = 1,
    DROVANE_FIELD_ORDER_ID = 2,
    DROVANE_FIELD_SIZE = 3,
    DROVANE_FIELD_RECEIVED = 4,
    DROVANE_FIELD_DOCUMENT = 5,
    DROVANE_FIELD_OUTPUT_PATH = 6,
};

/* 1 when it initialised the library; 0 when that happened before. Reads the
 * service host from Morivanta.ini in the current folder. */
DROVANE_API int32_t QoInitializtion(const char* verid, const char* tpath, const char* opath,
                                    const char* listpath, const char* userid, const char* password,
                                    uint32_t mhandle);
/* Stops every download (item files stay for the next run); always 1. */
DROVANE_API int32_t QoUnInitializtion(void);
/* 0 unbinds; always 1. */
DROVANE_API int32_t QoBindStateWindow(uint32_t phandle);
/* -1 not initialised; -2 another user's line; 0 nothing added; else the
 * line's element count plus one. An element whose unfinished item exists
 * (stopped, failed or paused) starts that item again; a finished one is no
 * hindrance to a new item. */
DROVANE_API int32_t QoAddNewDownItem(const char* srcbewrite, int32_t autostart);
/* Always 0. */
DROVANE_API int32_t QoDeleteDownItem(int32_t itemindex);
/* 1 done; 0 empty slot (start: or a finished item); -1 slot out of range. */
DROVANE_API int32_t QoStartDownItem(int32_t itemindex);
DROVANE_API int32_t QoPauseDownItem(int32_t itemindex);
DROVANE_API int32_t QoStopDownItem(int32_t itemindex);
/* The number of items that have a thread. */
DROVANE_API int32_t QoGetDownItemTotals(void);
/* Field ftype (a DROVANE_FIELD_ code) of an item; "" for another code. */
DROVANE_API const char* QoReadItemInfo(int32_t ftype, uint32_t itemindex);
/* Every item's state line, each ended by CR LF. */
DROVANE_API const char* QoReadAllItemState(const char* comparttag);
/* slot, state, order id, item id, name, size, bytes received, document name,
 * joined by comparttag. */
DROVANE_API const char* QoReadItemState(int32_t itemindex, const char* comparttag);

#ifdef __cplusplus
}
#endif

#endif
