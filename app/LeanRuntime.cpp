// The pieces of the C++ runtime that Kuvella brings its own of, to stay small: together they
// keep about 80 KB of library code it never needs out of kuvella.exe (tools/size-map.py).
//
// The library's terminate handler prints the type of an escaping exception, demangled, to a
// console Kuvella does not have, then aborts; it brings the demangler and printf along. Ours
// only aborts. The library's throw helpers, which the containers call (std::__throw_length_error
// and its kin), build the standard exception classes, whose copy-on-write strings bring a second
// string implementation. Ours throw std::bad_alloc and its kin as they are and the rest as our
// own error with the library's message: the error box shows them as before. Were one helper
// left out, the library's file of them would be linked too and the link would fail on the
// duplicates, so none goes missing unnoticed.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

#include "Errors.h"

namespace {

[[noreturn]] void Raise(const char* message) { throw kuvella::EKuvellaError(message); }

}  // namespace

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* message) { Raise(message); }
void __throw_domain_error(const char* message) { Raise(message); }
void __throw_invalid_argument(const char* message) { Raise(message); }
void __throw_length_error(const char* message) { Raise(message); }
void __throw_out_of_range(const char* message) { Raise(message); }
void __throw_runtime_error(const char* message) { Raise(message); }
void __throw_range_error(const char* message) { Raise(message); }
void __throw_overflow_error(const char* message) { Raise(message); }
void __throw_underflow_error(const char* message) { Raise(message); }

void __throw_out_of_range_fmt(const char* format, ...) {
  // msvcrt's own formatter: MinGW's portable printf would bring back what this file keeps out.
  // It knows size_t as "%I", not as "%z".
  char msvcrtFormat[256] = {};
  for (std::size_t i = 0; format[i] && i + 1 < sizeof msvcrtFormat; ++i) {
    msvcrtFormat[i] = (format[i] == 'z' && i > 0 && format[i - 1] == '%') ? 'I' : format[i];
  }
  char message[512] = {};
  va_list args;
  va_start(args, format);
  _vsnprintf(message, sizeof message - 1, msvcrtFormat, args);
  va_end(args);
  Raise(message);
}

}  // namespace std
