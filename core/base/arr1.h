// Fixed arrays indexed from 1, as the records of the table and the controller are.
// An index outside the array is a fault of the program: in checked builds (the test build) it
// aborts with a message so the fault is found; otherwise it is reported once to the error log
// and clamped, so it never reads or writes outside the array.
#pragma once
#include <cstddef>

namespace arr1 {

// Reports an index outside lo..hi. Aborts in checked builds.
void indexFault(long index, long lo, long hi);

}  // namespace arr1

template <class T, int N>
struct Arr1 {
    T v[N];

    static int slot(long i) {
        if (i < 1 || i > N) {
            arr1::indexFault(i, 1, N);
            return i < 1 ? 0 : N - 1;
        }
        return static_cast<int>(i - 1);
    }
    T& operator[](long i) { return v[slot(i)]; }
    const T& operator[](long i) const { return v[slot(i)]; }
    static constexpr int size() { return N; }
    T* begin() { return v; }
    T* end() { return v + N; }
    const T* begin() const { return v; }
    const T* end() const { return v + N; }
};

// Fixed arrays with an explicit lower bound (for tables indexed 0..n or by other ranges).
template <class T, int Lo, int Hi>
struct ArrRange {
    T v[Hi - Lo + 1];

    static int slot(long i) {
        if (i < Lo || i > Hi) {
            arr1::indexFault(i, Lo, Hi);
            return i < Lo ? 0 : Hi - Lo;
        }
        return static_cast<int>(i - Lo);
    }
    T& operator[](long i) { return v[slot(i)]; }
    const T& operator[](long i) const { return v[slot(i)]; }
    static constexpr bool contains(long i) { return i >= Lo && i <= Hi; }
    T* begin() { return v; }
    T* end() { return v + (Hi - Lo + 1); }
    const T* begin() const { return v; }
    const T* end() const { return v + (Hi - Lo + 1); }
};
