// The two array templates that carry nearly every collection. Elements are copied as raw
// values; neither array owns what its elements point to.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// Growable array: data, capacity, count. Appends double the capacity (1, 2, 4, ...).
template <class T>
class TArray {
  static_assert(std::is_trivially_copyable_v<T>, "TArray holds plain values");

 public:
  T* data = nullptr;
  int capacity = 0;
  int count = 0;

  TArray() = default;
  TArray(const TArray&) = delete;
  TArray& operator=(const TArray&) = delete;
  ~TArray() { Free(); }

  void Reserve(int n) {
    if (n <= capacity) return;
    T* block = static_cast<T*>(std::malloc(sizeof(T) * size_t(n)));
    if (!block) std::abort();
    if (count > 0) std::memcpy(static_cast<void*>(block), data, sizeof(T) * size_t(count));
    std::free(data);
    data = block;
    capacity = n;
  }
  void Grow() { Reserve(capacity > 0 ? 2 * capacity : 1); }

  T* Add(const T& item) {
    if (count >= capacity) {
      T copy = item;  // the item may live inside the block being replaced
      Grow();
      data[count] = copy;
    } else {
      data[count] = item;
    }
    return &data[count++];
  }

  int InsertAt(int i, const T& item) {
    if (i == count) {
      Add(item);
      return count - 1;
    }
    if (i < 0 || i > count) return -1;
    T copy = item;
    Reserve(count + 1);
    std::memmove(static_cast<void*>(data + i + 1), data + i, sizeof(T) * size_t(count - i));
    data[i] = copy;
    ++count;
    return i;
  }

  int RemoveAt(int i) {
    if (i < 0 || i >= count) return -1;
    std::memmove(static_cast<void*>(data + i), data + i + 1, sizeof(T) * size_t(count - i - 1));
    --count;
    return i;
  }

  void Clear() { count = 0; }
  void Free() {
    std::free(data);
    data = nullptr;
    capacity = 0;
    count = 0;
  }

  int GetCount() const { return count; }
  T& operator[](int i) { return data[i]; }
  const T& operator[](int i) const { return data[i]; }
  T* GetAt(int i) { return data + i; }
  // Checked form: null outside 0 .. count - 1.
  T* GetAtChecked(int i) { return (i < 0 || i >= count) ? nullptr : data + i; }
  // For pointer elements: the element, or null outside the range.
  T GetChecked(int i) const {
    if (i < 0 || i >= count) return T{};
    return data[i];
  }

  T* begin() { return data; }
  T* end() { return data + count; }
  const T* begin() const { return data; }
  const T* end() const { return data + count; }
};

// Exactly-sized array: data and size. At grows on demand. Element types with a constructor
// and destructor are constructed and destroyed; plain types are copied raw.
// Deviation: new elements of plain types are zeroed, so reading one before writing is never undefined.
template <class T>
class CArray {
 public:
  T* data = nullptr;
  int size = 0;

  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;
  ~CArray() { Free(); }

  void SetSize(int n) {
    if (n <= 0) {
      Free();
      return;
    }
    if (n == size) return;
    T* block = static_cast<T*>(std::malloc(sizeof(T) * size_t(n)));
    if (!block) std::abort();
    int keep = n < size ? n : size;
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (keep > 0) std::memcpy(static_cast<void*>(block), data, sizeof(T) * size_t(keep));
      if (n > keep) std::memset(static_cast<void*>(block + keep), 0, sizeof(T) * size_t(n - keep));
    } else {
      for (int i = 0; i < keep; ++i) new (block + i) T(static_cast<T&&>(data[i]));
      for (int i = keep; i < n; ++i) new (block + i) T();
      for (int i = 0; i < size; ++i) data[i].~T();
    }
    std::free(data);
    data = block;
    size = n;
  }

  T* At(int i) {
    if (i >= size) SetSize(i + 1);
    return data + i;
  }

  void Free() {
    if constexpr (!std::is_trivially_copyable_v<T>) {
      for (int i = 0; i < size; ++i) data[i].~T();
    }
    std::free(data);
    data = nullptr;
    size = 0;
  }

  int GetSize() const { return size; }
  T& operator[](int i) { return data[i]; }
  const T& operator[](int i) const { return data[i]; }
  T* begin() { return data; }
  T* end() { return data + size; }
  const T* begin() const { return data; }
  const T* end() const { return data + size; }
};
