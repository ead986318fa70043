// Basic types and result codes shared by every subsystem.
#pragma once

#include <cstddef>
#include <cstdint>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = int32_t(0x80004005u);
constexpr HRESULT E_INVALIDARG = int32_t(0x80070057u);

// Mouse positions travel packed: x in the low 16 bits, y in the high 16 bits, both signed.
constexpr uint32_t packPos(int x, int y) { return (uint32_t(uint16_t(int16_t(x)))) | (uint32_t(uint16_t(int16_t(y))) << 16); }
constexpr int packedX(uint32_t p) { return int16_t(uint16_t(p & 0xFFFF)); }
constexpr int packedY(uint32_t p) { return int16_t(uint16_t(p >> 16)); }
