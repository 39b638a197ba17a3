/*
 * TTimer keeps a Windows timer on owner_ that matches enabled_ and interval_. Each setter that
 * changes a value calls Update, which kills any running timer and starts a new one.
 */
#include "Timer.h"

#include "Errors.h"
#include "Texts.h"

namespace kuvella {

TTimer::TTimer(HWND owner, UINT_PTR id, UINT interval, bool enabled)
    : owner_(owner), id_(id), interval_(interval), enabled_(enabled) {
  Update();
}

TTimer::~TTimer() {
  if (running_) KillTimer(owner_, id_);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
}

void TTimer::SetInterval(UINT value) {
  if (value == interval_) return;
  interval_ = value;
  Update();
}

void TTimer::Update() {
  if (running_) {
    KillTimer(owner_, id_);
    running_ = false;
  }
  // An interval of 0 counts as stopped.
  if (enabled_ && interval_ != 0) {
    // running_ stays false when this throws.
    if (SetTimer(owner_, id_, interval_, nullptr) == 0) throw EOutOfResources(texts::Current().errTimer);
    running_ = true;
  }
}

}  // namespace kuvella
