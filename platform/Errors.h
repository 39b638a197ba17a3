#pragma once
// The errors Kuvella raises. what() holds the message's bytes as joined; Shown() holds the
// text for the error box, each part converted from its own code page (Kuvella's texts from
// 932, data such as a path from the system's ANSI code page).
#include <stdexcept>
#include <string>
#include <utility>

#include "WideText.h"

namespace kuvella {

struct EKuvellaError : std::runtime_error {
  // A message that is one of Kuvella's own texts.
  explicit EKuvellaError(const char* cp932) : std::runtime_error(cp932), shown_(WideFrom932(cp932)) {}
  // A message joined from parts in different code pages.
  EKuvellaError(const std::string& bytes, std::wstring shown)
      : std::runtime_error(bytes), shown_(std::move(shown)) {}
  const std::wstring& Shown() const noexcept { return shown_; }

 private:
  std::wstring shown_;
};
struct EOutOfResources : EKuvellaError {
  using EKuvellaError::EKuvellaError;
};
struct EConvertError : EKuvellaError {
  using EKuvellaError::EKuvellaError;
};
struct EIniFileException : EKuvellaError {
  using EKuvellaError::EKuvellaError;
};

}  // namespace kuvella
