#pragma once

#if defined(_MSC_VER)
#define KVX_EXPORT __declspec(dllexport)
#define KVX_IMPORT __declspec(dllimport)
#elif defined(_WIN32)
#define KVX_EXPORT [[gnu::dllexport]]
#define KVX_IMPORT [[gnu::dllimport]]
#else
#define KVX_EXPORT [[gnu::visibility("default")]]
#define KVX_IMPORT KVX_EXPORT
#endif

#ifdef KVX_BUILDING_KERNEL
#define KVX_KERNEL_API KVX_EXPORT
#else
#define KVX_KERNEL_API KVX_IMPORT
#endif
