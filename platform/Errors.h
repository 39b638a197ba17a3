#pragma once
// The errors Kuvella raises. what() holds the message's bytes as joined; Shown() holds the
// text for the error box, each part converted from its own code page (Kuvella's texts from
// 932, data such as a path from the system's ANSI code page).
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "WideText.h"

namespace kuvella {

// A std::exception of our own rather than std::runtime_error, whose copy-on-write string
// would bring a second copy of the string code into the executable.
class EKuvellaError : public std::exception {
 public:
  // A message that is one of Kuvella's own texts.
  explicit EKuvellaError(const char* cp932) : EKuvellaError(cp932, WideFrom932(cp932)) {}
  // A message joined from parts in different code pages.
  EKuvellaError(const std::string& bytes, std::wstring shown)
      : message_(std::make_shared<const Message>(Message{bytes, std::move(shown)})) {}
  const char* what() const noexcept override { return message_->bytes.c_str(); }
  const std::wstring& Shown() const noexcept { return message_->shown; }

 private:
  struct Message {
    std::string bytes;
    std::wstring shown;
  };
  std::shared_ptr<const Message> message_;  // shared: copying an exception cannot throw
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
struct ERegistryException : EKuvellaError {
  using EKuvellaError::EKuvellaError;
};

}  // namespace kuvella
