#pragma once
// The errors Kuvella raises; their messages are code page 932 bytes, shown in the error box.
#include <exception>
#include <memory>
#include <string>

namespace kuvella {

// A std::exception of our own rather than std::runtime_error, whose copy-on-write string
// would bring a second copy of the string code into the executable.
class EKuvellaError : public std::exception {
 public:
  explicit EKuvellaError(const std::string& message)
      : message_(std::make_shared<const std::string>(message)) {}
  const char* what() const noexcept override { return message_->c_str(); }

 private:
  std::shared_ptr<const std::string> message_;  // shared: copying an exception cannot throw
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
