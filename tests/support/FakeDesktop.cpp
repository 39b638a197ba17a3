/*
 * Simulates a desktop in memory. Windows sit in a slot table indexed by the low bits of their
 * handle, and a per-slot generation in the higher bits gives a reused slot a new handle. Siblings
 * form a doubly linked Z-order list per parent, with the top-level list held in
 * rootFirst_/rootLast_. Each Desktop query logs itself and then goes through touch, which advances
 * any scheduled close; setters and the inspection helpers use find and count as no query. Moves
 * are always recorded, then either land within the window's size limits or wait in waiting_ until
 * wake replays them.
 */
#include "FakeDesktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kuvella {

namespace {

// 32-bit arithmetic that wraps instead of overflowing, as the platform's would.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
  // The sum is done on unsigned values, so overflow wraps instead of being undefined: INT32_MAX +
  // 1 gives INT32_MIN.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Sub32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

FakeDesktop::FakeDesktop() = default;

// --- Handles and slots ----------------------------------------------------------------------

FakeDesktop::Window* FakeDesktop::find(Hwnd h) {
  // Shares the const lookup; the const_cast is sound because this object is non-const here.
  return const_cast<Window*>(static_cast<const FakeDesktop*>(this)->find(h));
}

const FakeDesktop::Window* FakeDesktop::find(Hwnd h) const {
  // Zero, menu handles and anything below kFirstWindow cannot name a window.
  if (h < kFirstWindow || h >= kFirstMenu) return nullptr;
  const std::uintptr_t v = h - kFirstWindow;
  // The low kSlotBits bits are the slot and the bits above are the generation: slot 3 at
  // generation 2 is 0x1000 + 3 + (2 << 20) = 0x201003.
  const std::size_t slot = static_cast<std::size_t>(v & kSlotMask);
  if (slot >= slots_.size()) return nullptr;
  const Window& w = slots_[slot];
  // A stale handle fails here because its slot now holds a later generation or is dead.
  if (!w.alive || w.handle != h) return nullptr;
  return &w;
}

FakeDesktop::Window* FakeDesktop::touch(Hwnd h) {
  Window* w = find(h);
  // A countdown of -1 means no close is scheduled.
  if (w == nullptr || w->closeCountdown < 0) return w;
  // With closeAfterQueries(h, 2), the first two queries see the window (2→1→0) and the third
  // closes it and gets null, as if already gone.
  if (w->closeCountdown == 0) {
    remove(h);
    return nullptr;
  }
  --w->closeCountdown;
  return w;
}

Hwnd& FakeDesktop::firstOf(Hwnd parent) {
  // Returns a reference so the caller can rewrite the list head; a nonzero parent must be live,
  // since find's result is not checked.
  if (parent == 0) return rootFirst_;
  return find(parent)->firstChild;
}

Hwnd& FakeDesktop::lastOf(Hwnd parent) {
  if (parent == 0) return rootLast_;
  return find(parent)->lastChild;
}

// Splices w out; when w is at an end of the list, the parent's head or tail moves instead of a
// neighbour's link.
void FakeDesktop::unlink(Window& w) {
  if (w.prev != 0) find(w.prev)->next = w.next;
  else firstOf(w.parent) = w.next;
  if (w.next != 0) find(w.next)->prev = w.prev;
  else lastOf(w.parent) = w.prev;
  // Clears the links so the next linkAt* call starts from a detached window.
  w.prev = w.next = 0;
}

// Appends at the tail, which is the bottom of the Z order because the head is topmost.
void FakeDesktop::linkAtBottom(Window& w) {
  Hwnd& last = lastOf(w.parent);
  w.prev = last;
  w.next = 0;
  if (last != 0) find(last)->next = w.handle;
  else firstOf(w.parent) = w.handle;
  last = w.handle;
}

void FakeDesktop::linkAtTop(Window& w) {
  Hwnd& first = firstOf(w.parent);
  w.prev = 0;
  w.next = first;
  if (first != 0) find(first)->prev = w.handle;
  else lastOf(w.parent) = w.handle;
  first = w.handle;
}

Hwnd FakeDesktop::add(const NewWindow& nw) {
  // Checked before a slot is taken, so a throw leaves the table unchanged.
  if (nw.parent != 0 && find(nw.parent) == nullptr) {
    throw std::invalid_argument("FakeDesktop::add: the parent window does not exist");
  }
  std::size_t slot;
  // Freed slots are reused last-freed first, which keeps slots_ from growing while windows come
  // and go.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Slot indices must fit in kSlotBits, or they would spill into the generation bits.
    if (slots_.size() > kSlotMask) throw std::length_error("FakeDesktop: too many windows");
    slot = slots_.size();
    slots_.emplace_back();
  }
  Window& w = slots_[slot];
  // The generation is kept across the reset because Window{} would zero it and lose the bump made
  // by remove.
  const std::uint32_t generation = w.generation;
  w = Window{};
  w.generation = generation;
  w.alive = true;
  w.handle = kFirstWindow + slot + (std::uintptr_t{generation} << kSlotBits);
  w.rect = nw.rect;
  w.visible = nw.visible;
  w.title = nw.title;
  w.parent = nw.parent;
  linkAtBottom(w);
  ++live_;
  return w.handle;
}

void FakeDesktop::remove(Hwnd h) {
  Window* w = find(h);
  // Unknown and stale handles are ignored.
  if (w == nullptr) return;
  // Each removal unlinks the child, so firstChild advances until every descendant is gone, depth
  // first.
  while (w->firstChild != 0) {
    remove(w->firstChild);
    w = find(h);  // the slot table does not move, but stay honest about it
  }
  unlink(*w);
  w->alive = false;
  // Wraps at kGenerations to keep handles below kFirstMenu, so a handle recurs only after that
  // many reuses of one slot.
  w->generation = (w->generation + 1) % kGenerations;
  w->title.clear();
  --live_;
  // The low bits of the handle give back the slot index.
  freeSlots_.push_back(static_cast<std::uint32_t>((h - kFirstWindow) & kSlotMask));
}

// Moves the window to the head of its parent's list; its children keep their own order.
void FakeDesktop::raiseToTop(Hwnd h) {
  if (Window* w = find(h)) {
    unlink(*w);
    linkAtTop(*w);
  }
}

void FakeDesktop::setRect(Hwnd h, Rect r) {
  // Setters use find, not touch, so they count as no query and ignore closed handles.
  if (Window* w = find(h)) w->rect = r;
}
void FakeDesktop::setVisible(Hwnd h, bool v) {
  if (Window* w = find(h)) w->visible = v;
}
void FakeDesktop::setTitle(Hwnd h, std::string t) {
  if (Window* w = find(h)) w->title = std::move(t);
}
void FakeDesktop::setMenuBar(Hwnd h, Hmenu m) {
  if (Window* w = find(h)) w->menu = m;
}
void FakeDesktop::setStuck(Hwnd h, bool stuck) {
  if (Window* w = find(h)) w->stuck = stuck;
}
void FakeDesktop::setRectFails(Hwnd h, bool fails) {
  if (Window* w = find(h)) w->rectFails = fails;
}
void FakeDesktop::setWalkEndsAfter(Hwnd h, bool ends) {
  if (Window* w = find(h)) w->walkEnds = ends;
}
void FakeDesktop::closeAfterQueries(Hwnd h, int queries) {
  // A negative count is taken as 0: the next query closes the window.
  if (Window* w = find(h)) w->closeCountdown = queries < 0 ? 0 : queries;
}
void FakeDesktop::setCloaked(Hwnd h, bool cloaked) {
  if (Window* w = find(h)) w->cloaked = cloaked;
}

void FakeDesktop::setClickThrough(Hwnd h, bool on) {
  if (Window* w = find(h)) w->clickThrough = on;
}
void FakeDesktop::setNeverActive(Hwnd h, bool on) {
  if (Window* w = find(h)) w->neverActive = on;
}
void FakeDesktop::setDpi(Hwnd h, int dpi) {
  if (Window* w = find(h)) w->dpi = dpi;
}

void FakeDesktop::setShowState(Hwnd h, WindowShow show) {
  if (Window* w = find(h)) w->show = show;
}

void FakeDesktop::setSizingBorder(Hwnd h, bool has) {
  if (Window* w = find(h)) w->sizingBorder = has;
}

void FakeDesktop::setSizeLimits(Hwnd h, Size smallest, Size largest) {
  if (Window* w = find(h)) {
    w->smallest = smallest;
    w->largest = largest;
  }
}

void FakeDesktop::setInMoveSizeLoop(Hwnd h, bool on) {
  if (Window* w = find(h)) w->moveSizeLoop = on;
}
void FakeDesktop::setFrameInset(Hwnd h, Rect inset) {
  if (Window* w = find(h)) {
    w->hasInset = true;
    w->inset = inset;
  }
}

Hmenu FakeDesktop::addMenu(std::vector<MenuItem> items) {
  // Every submenu must already exist, so a menu can only name earlier ones and menus can never
  // form a cycle; all items are checked before anything is stored.
  for (const MenuItem& item : items) {
    if (item.subMenu != 0 && findMenu(item.subMenu) == nullptr) {
      throw std::invalid_argument("FakeDesktop::addMenu: a submenu must be made first");
    }
  }
  menus_.push_back(Menu{std::move(items)});
  // Menus are never removed, so a menu handle, kFirstMenu plus its index, stays valid.
  return kFirstMenu + (menus_.size() - 1);
}

const FakeDesktop::Menu* FakeDesktop::findMenu(Hmenu m) const {
  // Window handles all lie below kFirstMenu, so they fail here.
  if (m < kFirstMenu) return nullptr;
  const std::uintptr_t i = m - kFirstMenu;
  if (i >= menus_.size()) return nullptr;
  return &menus_[static_cast<std::size_t>(i)];
}

Rect FakeDesktop::rect(Hwnd h) const {
  const Window* w = find(h);
  // Reads without touch, so it never triggers a scheduled close.
  return w != nullptr ? w->rect : Rect{};
}

std::optional<FakeDesktop::State> FakeDesktop::inspect(Hwnd h) const {
  const Window* w = find(h);
  if (w == nullptr) return std::nullopt;
  return State{w->rect, w->visible, w->cloaked, w->rectFails, w->title};
}

std::vector<Hwnd> FakeDesktop::topLevelWindows() const {
  std::vector<Hwnd> out;
  // Walks the top-level list from head to tail, topmost first, without counting queries.
  for (Hwnd h = rootFirst_; h != 0; h = find(h)->next) out.push_back(h);
  return out;
}

// Only the records are reset; window state, waiting moves and the logging flag stay.
void FakeDesktop::clearRecords() {
  moves_.clear();
  sounds_.clear();
  intervals_.clear();
  calls_.clear();
  rectQueries_ = 0;
}

const char* FakeDesktop::opName(Op op) {
  switch (op) {
    case Op::TopWindow: return "topWindow";
    case Op::NextWindow: return "nextWindow";
    case Op::IsVisible: return "isVisible";
    case Op::WindowRect: return "windowRect";
    case Op::WindowText: return "windowText";
    case Op::MenuBar: return "menuBar";
    case Op::MenuItemCount: return "menuItemCount";
    case Op::MenuItemText: return "menuItemText";
    case Op::SubMenu: return "subMenu";
    case Op::ForegroundWindow: return "foregroundWindow";
    case Op::ScreenSize: return "screenSize";
    case Op::MoveWindow: return "moveWindow";
    case Op::FileExists: return "fileExists";
    case Op::PlaySound: return "playSound";
    case Op::SetAdjusterInterval: return "setAdjusterInterval";
    case Op::VisibleFrame: return "visibleFrame";
    case Op::IsCloaked: return "isCloaked";
    case Op::OtherDisplays: return "otherDisplays";
    case Op::ShowState: return "showState";
    case Op::InMoveSizeLoop: return "inMoveSizeLoop";
    case Op::PrimaryButtonDown: return "primaryButtonDown";
    case Op::ShiftDown: return "shiftDown";
    case Op::HasSizingBorder: return "hasSizingBorder";
    case Op::Movability: return "movability";
    case Op::GivenRect: return "givenRect";
    case Op::Sight: return "sight";
    case Op::ZPlaces: return "zPlaces";
    case Op::DisplayDpi: return "displayDpi";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

// --- Desktop --------------------------------------------------------------------------------

Hwnd FakeDesktop::topWindow(Hwnd parent) {
  log(Op::TopWindow, parent);
  // Parent 0 reads the root list directly, so no window is touched.
  if (parent == 0) return rootFirst_;
  const Window* w = touch(parent);
  return w != nullptr ? w->firstChild : 0;
}

Hwnd FakeDesktop::nextWindow(Hwnd h) {
  log(Op::NextWindow, h);
  const Window* w = touch(h);
  // walkEnds reports the end of the walk even when a sibling follows.
  if (w == nullptr || w->walkEnds) return 0;
  return w->next;
}

bool FakeDesktop::isVisible(Hwnd h) {
  log(Op::IsVisible, h);
  const Window* w = touch(h);
  return w != nullptr && w->visible;
}

std::optional<Rect> FakeDesktop::windowRect(Hwnd h) {
  log(Op::WindowRect, h);
  // Counted before the lookup, so failed queries and queries on closed windows count too.
  ++rectQueries_;
  const Window* w = touch(h);
  if (w == nullptr || w->rectFails) return std::nullopt;
  return w->rect;
}

std::string FakeDesktop::windowText(Hwnd h) {
  log(Op::WindowText, h);
  const Window* w = touch(h);
  return w != nullptr ? w->title : std::string();
}

Hmenu FakeDesktop::menuBar(Hwnd h) {
  log(Op::MenuBar, h);
  const Window* w = touch(h);
  return w != nullptr ? w->menu : 0;
}

int FakeDesktop::menuItemCount(Hmenu m) {
  log(Op::MenuItemCount, m);
  const Menu* menu = findMenu(m);
  // -1 marks an unknown menu; menu queries touch no window and so advance no countdown.
  return menu != nullptr ? static_cast<int>(menu->items.size()) : -1;
}

std::string FakeDesktop::menuItemText(Hmenu m, int pos) {
  log(Op::MenuItemText, m);
  const Menu* menu = findMenu(m);
  if (menu == nullptr || pos < 0 || static_cast<std::size_t>(pos) >= menu->items.size()) return {};
  return menu->items[static_cast<std::size_t>(pos)].text;
}

Hmenu FakeDesktop::subMenu(Hmenu m, int pos) {
  log(Op::SubMenu, m);
  const Menu* menu = findMenu(m);
  if (menu == nullptr || pos < 0 || static_cast<std::size_t>(pos) >= menu->items.size()) return 0;
  return menu->items[static_cast<std::size_t>(pos)].subMenu;
}

Hwnd FakeDesktop::foregroundWindow() {
  log(Op::ForegroundWindow, foreground_);
  return foreground_;
}

Size FakeDesktop::screenSize() {
  log(Op::ScreenSize, 0);
  return screen_;
}

void FakeDesktop::moveWindow(Hwnd h, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
  log(Op::MoveWindow, h);
  const Move m{h, x, y, width, height};
  // Recorded before any check, so moves of closed, stuck or hung windows still appear in moves().
  moves_.push_back(m);
  Window* w = touch(h);
  if (w == nullptr) return;
  if (w->answers == Answers::No) {
    // A hung window's move waits here instead of landing.
    waiting_.push_back(m);
    return;
  }
  land(*w, m);
}

void FakeDesktop::land(Window& w, const Move& m) {
  if (w.stuck) return;
  // Cuts each size into the window's limits while keeping the top-left: with widths 200..800, a
  // width of 1000 at x = 10 gives Left 10, Right 810.
  const std::int32_t width = std::clamp(m.width, w.smallest.Width, w.largest.Width);
  const std::int32_t height = std::clamp(m.height, w.smallest.Height, w.largest.Height);
  // Add32 keeps x plus a width near INT32_MAX from being undefined.
  w.rect = Rect{m.x, m.y, Add32(m.x, width), Add32(m.y, height)};
}

void FakeDesktop::hang(Hwnd h, bool afterProbe) {
  // UntilProbed answers a single movability probe before going silent.
  if (Window* w = find(h)) w->answers = afterProbe ? Answers::UntilProbed : Answers::No;
}

void FakeDesktop::setMovability(Hwnd h, Movability m) {
  if (Window* w = find(h)) w->movability = m;
}

void FakeDesktop::moveWhenAsked(Hwnd h, Rect r) {
  if (Window* w = find(h)) w->movedWhenAsked = r;
}

void FakeDesktop::wake(Hwnd h) {
  Window* w = find(h);
  if (w == nullptr) return;
  w->answers = Answers::Yes;
  // Replays this window's waiting moves in the order asked; a stuck window still ignores them.
  for (const Move& m : waiting_) {
    if (m.window == h) land(*w, m);
  }
  // Only this window's entries are dropped; moves queued for other hung windows stay.
  std::erase_if(waiting_, [h](const Move& m) { return m.window == h; });
}

Movability FakeDesktop::movability(Hwnd h) {
  log(Op::Movability, h);
  Window* w = touch(h);
  if (w == nullptr || w->answers == Answers::No) return Movability::NotAnswering;
  // After answering this probe the window goes silent, so later moves queue.
  if (w->answers == Answers::UntilProbed) w->answers = Answers::No;
  // The pending move applies once and is then cleared, as if the program moved the window while
  // the probe waited.
  if (w->movedWhenAsked) w->rect = *std::exchange(w->movedWhenAsked, std::nullopt);
  return w->movability;
}

std::optional<Rect> FakeDesktop::givenRect(Hwnd h) {
  log(Op::GivenRect, h);
  const Window* w = touch(h);
  // Unlike windowRect, this also fails while the window does not answer.
  if (w == nullptr || w->answers == Answers::No || w->rectFails) return std::nullopt;
  return w->rect;
}

bool FakeDesktop::fileExists(const std::string& path) {
  log(Op::FileExists, 0);
  const auto it = files_.find(path);
  // Directories are stored with true, so only files count as existing.
  return it != files_.end() && !it->second;
}

void FakeDesktop::playSound(const std::string& path) {
  log(Op::PlaySound, 0);
  sounds_.push_back(path);
}

void FakeDesktop::setAdjusterInterval(unsigned milliseconds) {
  log(Op::SetAdjusterInterval, milliseconds);
  intervals_.push_back(milliseconds);
}

std::optional<Rect> FakeDesktop::visibleFrame(Hwnd h) {
  log(Op::VisibleFrame, h);
  const Window* w = touch(h);
  if (w == nullptr || w->rectFails) return std::nullopt;
  if (w->hasInset) {
    // The inset shrinks each side: rect (0, 0, 100, 100) with inset (7, 0, 7, 7) gives (7, 0, 93,
    // 93).
    return Rect{Add32(w->rect.Left, w->inset.Left), Add32(w->rect.Top, w->inset.Top),
                Sub32(w->rect.Right, w->inset.Right), Sub32(w->rect.Bottom, w->inset.Bottom)};
  }
  // Without an inset the query stays unanswered unless setReportZeroInsets is on.
  if (reportZeroInsets_) return w->rect;
  return std::nullopt;
}

WindowShow FakeDesktop::showState(Hwnd h) {
  log(Op::ShowState, h);
  const Window* w = touch(h);
  // A closed window reports Normal.
  return w != nullptr ? w->show : WindowShow::Normal;
}

bool FakeDesktop::inMoveSizeLoop(Hwnd h) {
  log(Op::InMoveSizeLoop, h);
  const Window* w = touch(h);
  return w != nullptr && w->moveSizeLoop;
}

bool FakeDesktop::primaryButtonDown() {
  log(Op::PrimaryButtonDown, 0);
  return primaryButton_;
}

bool FakeDesktop::hasSizingBorder(Hwnd h) {
  log(Op::HasSizingBorder, h);
  const Window* w = touch(h);
  return w != nullptr && w->sizingBorder;
}

bool FakeDesktop::shiftDown() {
  log(Op::ShiftDown, 0);
  return shift_;
}

bool FakeDesktop::isCloaked(Hwnd h) {
  log(Op::IsCloaked, h);
  const Window* w = touch(h);
  return w != nullptr && w->cloaked;
}

std::vector<Rect> FakeDesktop::otherDisplays() {
  log(Op::OtherDisplays, 0);
  return displays_;
}

Sight FakeDesktop::sight(Hwnd h) {
  log(Op::Sight, h);
  const Window* w = touch(h);
  // The order of the checks sets precedence: hidden before cloaked, before click-through, before
  // never active.
  if (w == nullptr || !w->visible) return Sight::Hidden;
  if (w->cloaked) return Sight::Cloaked;
  if (w->clickThrough) return Sight::ClickThrough;
  if (w->neverActive) return Sight::NeverActive;
  return Sight::Seen;
}

std::vector<int> FakeDesktop::zPlaces(const std::vector<Hwnd>& windows) {
  log(Op::ZPlaces, 0);
  // -1 stays for closed windows, child windows and repeated entries.
  std::vector<int> places(windows.size(), -1);
  std::size_t wanted = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // Every entry is touched, repeats included, but only the first occurrence of a window is
    // marked with its index.
    if (Window* w = touch(windows[i]); w != nullptr && w->zAsked < 0) {
      w->zAsked = static_cast<int>(i);
      ++wanted;
    }
  }
  // The walk, as Windows would make it; the linked windows are all alive, so each step is an
  // index into the slot table.
  int place = 0;
  // place counts every top-level window, asked or not, and the walk stops once all marked windows
  // are found.
  for (Hwnd h = rootFirst_; h != 0 && wanted > 0; ++place) {
    Window& w = slots_[static_cast<std::size_t>((h - kFirstWindow) & kSlotMask)];
    if (w.zAsked >= 0) {
      places[static_cast<std::size_t>(w.zAsked)] = place;
      w.zAsked = -1;
      --wanted;
    }
    h = w.next;
  }
  // Marked children are never met on the top-level walk; their marks are cleared here so the next
  // call starts clean, using find so no further queries count.
  for (std::size_t i = 0; wanted > 0 && i < windows.size(); ++i) {
    if (Window* w = find(windows[i]); w != nullptr && w->zAsked >= 0) {  // a child window
      w->zAsked = -1;
      --wanted;
    }
  }
  return places;
}

int FakeDesktop::displayDpi(Hwnd h) {
  log(Op::DisplayDpi, h);
  const Window* w = touch(h);
  // A closed window reports 96, the default DPI.
  return w != nullptr ? w->dpi : 96;
}

}  // namespace kuvella
