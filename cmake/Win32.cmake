# Windows side: the product, and the tests that run under Wine.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KUVELLA_DIST_DIR "${CMAKE_BINARY_DIR}/dist/kuvella" CACHE PATH "Where kuvella.exe and its files go")
# The shipped 32-bit build's folder, whose import table the tests check too where Wine runs
# only the 64-bit build.
set(KUVELLA_SHIPPED_DIST "${KUVELLA_DIST_DIR}" CACHE PATH "The shipped kuvella.exe's folder")
set(KUVELLA_WIN_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
# Small code: optimised for size, every function and datum in a section of its own so that the
# linker can drop what nothing uses.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(-ffunction-sections -fdata-sections)
# The same bytes from the same source, wherever and whenever it is built: no build folder in
# the objects (__FILE__ included) and no link time in the PE header, whose checksum follows it.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")
add_link_options(-Wl,--no-insert-timestamp)
set(KUVELLA_WIN_DEFS _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)

foreach(lib kuvella_engine kuvella_rules)
  target_compile_options(${lib} PRIVATE ${KUVELLA_WIN_FLAGS})
endforeach()

# The layers, each a library that exposes only its own folder, so that an include running
# upward (platform reaching into shell, say) fails to compile: the engine at the bottom, the
# Win32 side and the resources on it, the shell on those, the program on the shell.
add_library(kuvella_res INTERFACE)
target_include_directories(kuvella_res INTERFACE res)

add_library(kuvella_platform STATIC
  platform/HotKey.cpp
  platform/ProgramNames.cpp
  platform/SingleInstance.cpp
  platform/SystemDll.cpp
  platform/SystemSound.cpp
  platform/Timer.cpp
  platform/Win32Desktop.cpp
  platform/WideText.cpp
  platform/WindowRequests.cpp
  platform/WinUtil.cpp)
target_include_directories(kuvella_platform PUBLIC platform)
target_compile_definitions(kuvella_platform PUBLIC ${KUVELLA_WIN_DEFS})
target_compile_options(kuvella_platform PRIVATE ${KUVELLA_WARNINGS} ${KUVELLA_WIN_FLAGS})
# Only DLLs Windows always takes from its system folder (its known DLLs) are imported;
# comctl32, dwmapi, shlwapi, uxtheme and winmm are loaded from the system folder at run time
# (SystemDll).
target_link_libraries(kuvella_platform PUBLIC kuvella_engine comdlg32 gdi32 user32 kernel32
  PRIVATE kuvella_res)

add_library(kuvella_shell STATIC
  shell/Application.cpp
  shell/ExePaths.cpp
  shell/IniFile.cpp
  shell/LogOnEntry.cpp
  shell/PopupMenu.cpp
  shell/ProgramsLeftAlone.cpp
  shell/SettingsControls.cpp
  shell/SettingsKeys.cpp
  shell/SettingsPage2.cpp
  shell/TrayIcon.cpp
  shell/untMain.cpp)
target_include_directories(kuvella_shell PUBLIC shell)
target_compile_options(kuvella_shell PRIVATE ${KUVELLA_WARNINGS} ${KUVELLA_WIN_FLAGS})
# advapi32, a known DLL, for the one registry value of the start at log-on.
target_link_libraries(kuvella_shell PUBLIC kuvella_platform kuvella_res kuvella_rules shell32 advapi32)

add_executable(kuvella WIN32 app/main.cpp app/LeanRuntime.cpp app/LeanThreads.cpp res/kuvella.rc)
target_compile_options(kuvella PRIVATE ${KUVELLA_WARNINGS} ${KUVELLA_WIN_FLAGS})
target_link_libraries(kuvella PRIVATE kuvella_shell)
# Unused sections dropped, no symbols in a release, and a map of what is left:
# tools/size-map.py build/<tree>/kuvella.map sums it by library and object file.
target_link_options(kuvella PRIVATE -static -static-libgcc -static-libstdc++ -mwindows
  -Wl,--gc-sections $<$<CONFIG:Release>:-s> -Wl,-Map,${CMAKE_BINARY_DIR}/kuvella.map)
set_target_properties(kuvella PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KUVELLA_DIST_DIR}"
  OUTPUT_NAME kuvella)
set_property(SOURCE res/kuvella.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/res/kuvella.ico ${CMAKE_SOURCE_DIR}/res/paused.ico
  ${CMAKE_SOURCE_DIR}/res/kuvella.manifest)

# The files shipped beside the executable, made from our own sources.
add_custom_command(OUTPUT "${KUVELLA_DIST_DIR}/readme.txt"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KUVELLA_DIST_DIR}"
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-readme.py
          ${CMAKE_SOURCE_DIR}/res/readme.txt.in "${KUVELLA_DIST_DIR}/readme.txt"
          ${CMAKE_SOURCE_DIR}/res/Texts.h
  DEPENDS ${CMAKE_SOURCE_DIR}/res/readme.txt.in ${CMAKE_SOURCE_DIR}/tools/make-readme.py
          ${CMAKE_SOURCE_DIR}/res/Texts.h)
add_custom_command(OUTPUT "${KUVELLA_DIST_DIR}/snap.wav"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KUVELLA_DIST_DIR}"
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-wav.py "${KUVELLA_DIST_DIR}/snap.wav"
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-wav.py)
add_custom_target(kuvella_files ALL DEPENDS "${KUVELLA_DIST_DIR}/readme.txt" "${KUVELLA_DIST_DIR}/snap.wav")

# The release zip of the 32-bit build, the one that ships, beside its folder, with its SHA-256.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  get_filename_component(KUVELLA_ZIP_DIR "${KUVELLA_DIST_DIR}" DIRECTORY)
  set(KUVELLA_ZIP "${KUVELLA_ZIP_DIR}/kuvella-${PROJECT_VERSION}-win32.zip")
  add_custom_command(OUTPUT "${KUVELLA_ZIP}" "${KUVELLA_ZIP}.sha256"
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-zip.py "${KUVELLA_ZIP}"
            "${KUVELLA_DIST_DIR}" kuvella.exe readme.txt snap.wav
    DEPENDS kuvella "${KUVELLA_DIST_DIR}/readme.txt" "${KUVELLA_DIST_DIR}/snap.wav"
            ${CMAKE_SOURCE_DIR}/tools/make-zip.py)
  add_custom_target(kuvella_zip ALL DEPENDS "${KUVELLA_ZIP}")
endif()

if(KUVELLA_TESTS)
  enable_testing()
  set(gtest_disable_pthreads OFF)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # The release zip against its folder, and the check itself against zips that must fail it.
  # Plain scripts, run outside Wine: tools/test runs them by their label.
  if(KUVELLA_ZIP)
    add_test(NAME release_zip COMMAND ${CMAKE_SOURCE_DIR}/tools/check-zip "${KUVELLA_ZIP}" "${KUVELLA_DIST_DIR}")
    add_test(NAME release_zip_check_self_test
      COMMAND ${CMAKE_SOURCE_DIR}/tools/check-zip --self-test "${KUVELLA_DIST_DIR}")
    set_tests_properties(release_zip release_zip_check_self_test PROPERTIES LABELS release)
  endif()

  # In-process tests of the adapters and the shell against real windows.
  file(GLOB KUVELLA_WIN32_SOURCES CONFIGURE_DEPENDS tests/win32/unit_*.cpp)
  if(KUVELLA_WIN32_SOURCES)
    # With kuvella.exe's own pieces of the C++ runtime, so that errors reach the box the same way.
    add_executable(kuvella_win32_tests ${KUVELLA_WIN32_SOURCES} tests/win32/support/WindowKit.cpp
      app/LeanRuntime.cpp res/kuvella.rc)
    # tests/support: the case tables the native tests share.
    target_include_directories(kuvella_win32_tests PRIVATE tests/win32/support tests/support)
    target_compile_options(kuvella_win32_tests PRIVATE ${KUVELLA_WARNINGS} ${KUVELLA_WIN_FLAGS})
    target_link_libraries(kuvella_win32_tests PRIVATE kuvella_shell gtest gtest_main comctl32)
    target_link_options(kuvella_win32_tests PRIVATE -static)
    # The shipped readme.txt and the sources' README are read too.
    add_dependencies(kuvella_win32_tests kuvella_files)
    set(KUVELLA_IN_PROCESS_ENV "KUVELLA_DIST=${KUVELLA_DIST_DIR};KUVELLA_SOURCE=${CMAKE_SOURCE_DIR}")
    add_test(NAME win32_in_process COMMAND kuvella_win32_tests)
    set_tests_properties(win32_in_process PROPERTIES ENVIRONMENT "${KUVELLA_IN_PROCESS_ENV}")
    # The tests that hold on every code page, for the sessions of other code pages.
    # Also the layout against the texts' extents, in the session's own dialog font.
    add_test(NAME win32_any_code_page_in_process COMMAND kuvella_win32_tests
      --gtest_filter=AnyCodePage*:*NoClipping*)
    set_tests_properties(win32_any_code_page_in_process PROPERTIES LABELS codepage
      ENVIRONMENT "${KUVELLA_IN_PROCESS_ENV}")
    # No text clipped, with the window laid out at the session's own 144 DPI from the start;
    # and the display's DPI as the engine's port tells it.
    add_test(NAME win32_no_clipping_in_process COMMAND kuvella_win32_tests
      --gtest_filter=*NoClipping*:Win32DesktopDpi*)
    set_tests_properties(win32_no_clipping_in_process PROPERTIES LABELS dpi144)
  endif()

  # End-to-end: drives the real kuvella.exe the way a user and Windows would.
  file(GLOB KUVELLA_E2E_SOURCES CONFIGURE_DEPENDS tests/win32/e2e_*.cpp)
  if(KUVELLA_E2E_SOURCES)
    add_executable(kuvella_e2e_tests ${KUVELLA_E2E_SOURCES} tests/win32/support/TestSupport.cpp
      tests/win32/support/WindowKit.cpp)
    target_include_directories(kuvella_e2e_tests PRIVATE tests/win32/support)
    target_compile_options(kuvella_e2e_tests PRIVATE ${KUVELLA_WARNINGS} ${KUVELLA_WIN_FLAGS})
    target_compile_definitions(kuvella_e2e_tests PRIVATE ${KUVELLA_WIN_DEFS})
    target_link_libraries(kuvella_e2e_tests PRIVATE kuvella_rules kuvella_res gtest gtest_main user32 gdi32
      shell32 advapi32)
    target_link_options(kuvella_e2e_tests PRIVATE -static)
    # DLLs a test plants beside a copy of kuvella.exe: each leaves a marker file when loaded.
    foreach(dll dwmapi winmm)
      add_library(planted_${dll} SHARED tests/win32/planted/planted_dll.cpp)
      target_compile_options(planted_${dll} PRIVATE ${KUVELLA_WARNINGS})
      # --kill-at: the 32-bit exports carry the plain names the real DLLs export.
      target_link_options(planted_${dll} PRIVATE -static -Wl,--kill-at)
      set_target_properties(planted_${dll} PROPERTIES OUTPUT_NAME ${dll} PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/planted"
        ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/planted/lib")
      add_dependencies(kuvella_e2e_tests planted_${dll})
    endforeach()
    # Another program whose window thread stops answering once it has placed its window.
    add_executable(kuvella_busy_window WIN32 tests/win32/busy/busy_window.cpp)
    target_compile_definitions(kuvella_busy_window PRIVATE ${KUVELLA_WIN_DEFS})
    target_compile_options(kuvella_busy_window PRIVATE ${KUVELLA_WARNINGS})
    target_link_libraries(kuvella_busy_window PRIVATE user32)
    target_link_options(kuvella_busy_window PRIVATE -static)
    add_dependencies(kuvella_e2e_tests kuvella kuvella_files kuvella_busy_window)
    add_test(NAME win32_end_to_end COMMAND kuvella_e2e_tests)
    set_tests_properties(win32_end_to_end PROPERTIES
      ENVIRONMENT "KUVELLA_DIST=${KUVELLA_DIST_DIR};KUVELLA_SHIPPED_DIST=${KUVELLA_SHIPPED_DIST};KUVELLA_PLANTED=${CMAKE_BINARY_DIR}/planted;KUVELLA_BUSY_WINDOW=$<TARGET_FILE:kuvella_busy_window>"
      TIMEOUT 900)
    add_test(NAME win32_any_code_page_end_to_end COMMAND kuvella_e2e_tests
      --gtest_filter=AnyCodePage*)
    set_tests_properties(win32_any_code_page_end_to_end PROPERTIES
      ENVIRONMENT "KUVELLA_DIST=${KUVELLA_DIST_DIR}" TIMEOUT 300 LABELS codepage)
    # The level at 144 DPI, through real drags; skipped in the other sessions.
    add_test(NAME win32_high_dpi_end_to_end COMMAND kuvella_e2e_tests
      --gtest_filter=*AtHighDpi*)
    set_tests_properties(win32_high_dpi_end_to_end PROPERTIES
      ENVIRONMENT "KUVELLA_DIST=${KUVELLA_DIST_DIR}" TIMEOUT 300 LABELS dpi144)
  endif()
endif()

# Used by tools/run on a machine without a display.
add_executable(kuvella_demo tools/demo/kuvella_demo.cpp)
target_compile_definitions(kuvella_demo PRIVATE ${KUVELLA_WIN_DEFS})
target_compile_options(kuvella_demo PRIVATE ${KUVELLA_WARNINGS})
target_link_libraries(kuvella_demo PRIVATE user32)
target_link_options(kuvella_demo PRIVATE -static)

# Bare programs for the whole-process figures (bench/process-figures).
add_executable(kuvella_bench_driver bench/bench_driver.cpp)
target_compile_definitions(kuvella_bench_driver PRIVATE ${KUVELLA_WIN_DEFS})
target_compile_options(kuvella_bench_driver PRIVATE ${KUVELLA_WARNINGS})
target_link_libraries(kuvella_bench_driver PRIVATE user32 shell32)
target_link_options(kuvella_bench_driver PRIVATE -static)

# The settings window at 144 DPI; tools/test runs it in a prefix of that DPI.
if(KUVELLA_TESTS)
  add_executable(kuvella_dpi_tests tests/win32/dpi/dpi_test.cpp)
  target_compile_definitions(kuvella_dpi_tests PRIVATE ${KUVELLA_WIN_DEFS})
  target_compile_options(kuvella_dpi_tests PRIVATE ${KUVELLA_WARNINGS})
  target_link_libraries(kuvella_dpi_tests PRIVATE gtest gtest_main user32 gdi32)
  target_link_options(kuvella_dpi_tests PRIVATE -static)
  add_dependencies(kuvella_dpi_tests kuvella)
  add_test(NAME win32_high_dpi COMMAND kuvella_dpi_tests)
  set_tests_properties(win32_high_dpi PROPERTIES ENVIRONMENT "KUVELLA_DIST=${KUVELLA_DIST_DIR}"
    LABELS dpi144)
endif()
