#pragma once
// The settings window's construction: its controls made from the layout table, then placed,
// sized and given the window font for the display's DPI; and which page the tabs show.
#include <windows.h>

#include "Handles.h"
#include "Layout.h"

namespace kuvella {

class TSettingsControls {
 public:
  // Makes every control of the layout table on `window`, with its text and first values.
  // The first page shows.
  void Create(HWND window, HINSTANCE instance);
  // Places and sizes the controls, and the window's client area, for `dpi`, in a font of that
  // size. The old font is freed only once no control uses it.
  void Layout(int dpi);
  int Dpi() const { return dpi_; }

  // Shows the page's controls and hides the other page's; the tabs follow.
  void ShowPage(layout::Page page);
  layout::Page ShownPage() const { return page_; }

 private:
  int Scale(int v) const { return MulDiv(v, dpi_, 96); }
  HWND window_ = nullptr;
  int dpi_ = 96;
  layout::Page page_ = layout::Page::Snapping;
  UniqueFont font_;
};

}  // namespace kuvella
