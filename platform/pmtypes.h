// The basic types shared by pm.h and dos.h. LONG and ULONG are 32 bits wide, as the
// program's records (FATTRS, FONTMETRICS, FILESTATUS3, the profile values) expect.
#pragma once

#include <cstdint>

typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef uint8_t BYTE;
typedef uint32_t BOOL;
typedef ULONG APIRET;
typedef char* PSZ;
typedef const char* PCSZ;
typedef char* PCHAR;
typedef const char* PCCH;
typedef void* PVOID;
typedef ULONG* PULONG;
typedef LONG* PLONG;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are small numbers handed out by the platform; 0 is never a valid handle.
typedef ULONG LHANDLE;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HWND;
typedef LHANDLE HPS;
typedef LHANDLE HDC;
typedef LHANDLE HRGN;
typedef LHANDLE HBITMAP;
typedef LHANDLE HPOINTER;
typedef LHANDLE HACCEL;
typedef LHANDLE HMODULE;
typedef LHANDLE HINI;
typedef LHANDLE HFILE;
typedef ULONG TID;
#define NULLHANDLE ((LHANDLE)0)

typedef void* MPARAM;
typedef void* MRESULT;
typedef MRESULT (*PFNWP)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

struct POINTL {
  LONG x;
  LONG y;
};

// Inclusive-exclusive: xLeft/yBottom are inside, xRight/yTop just outside.
struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};
