# Third-party code comes from Debian's packages; tools/bootstrap installs and unpacks it.

set(BRISVANE_DEPS_CACHE "$ENV{HOME}/.cache/brisvane" CACHE PATH "Folder holding the unpacked Dear ImGui sources")
set(IMGUI_DIR "${BRISVANE_DEPS_CACHE}/imgui-1.86" CACHE PATH "Dear ImGui 1.86 sources (Debian source package imgui)")
if(NOT EXISTS "${IMGUI_DIR}/imgui.h")
    message(FATAL_ERROR "Dear ImGui sources not found in ${IMGUI_DIR}: run tools/bootstrap first")
endif()

add_library(imgui STATIC
    ${IMGUI_DIR}/imgui.cpp
    ${IMGUI_DIR}/imgui_draw.cpp
    ${IMGUI_DIR}/imgui_tables.cpp
    ${IMGUI_DIR}/imgui_widgets.cpp
    ${IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${IMGUI_DIR}/backends/imgui_impl_opengl3.cpp
    ${CMAKE_SOURCE_DIR}/src/backend/dwmapi_on_demand.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR} ${IMGUI_DIR}/backends)
target_compile_definitions(imgui PUBLIC
    IMGUI_DISABLE_DEMO_WINDOWS IMGUI_DISABLE_DEBUG_TOOLS
    IMGUI_DISABLE_WIN32_DEFAULT_IME_FUNCTIONS
    # XInput is not needed and would be one more DLL to look up.
    IMGUI_IMPL_WIN32_DISABLE_GAMEPAD)
target_compile_options(imgui PRIVATE -w)
# Font rasterisation runs at every start: worth speed over size.
set_source_files_properties(${IMGUI_DIR}/imgui_draw.cpp PROPERTIES COMPILE_OPTIONS -O2)

# stb_image for PNG decoding (Debian libstb-dev installs the headers under /usr/include/stb).
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(BRISVANE_BUILD_TESTS)
    set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian googletest)")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # The debug preset links the default preset's GoogleTest where that is
    # built already (tools/test builds it first): the same sources would be
    # compiled a second time only to check the tests' code with asserts, not
    # GoogleTest's.
    set(BRISVANE_GTEST_LIBRARIES "" CACHE PATH "A folder with libgtest.a and libgtest_main.a to link instead of building GoogleTest")
    if(BRISVANE_GTEST_LIBRARIES AND EXISTS ${BRISVANE_GTEST_LIBRARIES}/libgtest.a
       AND EXISTS ${BRISVANE_GTEST_LIBRARIES}/libgtest_main.a)
        foreach(library gtest gtest_main)
            add_library(${library} STATIC IMPORTED GLOBAL)
            set_target_properties(${library} PROPERTIES
                IMPORTED_LOCATION ${BRISVANE_GTEST_LIBRARIES}/lib${library}.a
                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${GTEST_SOURCE_DIR}/googletest/include
                INTERFACE_INCLUDE_DIRECTORIES ${GTEST_SOURCE_DIR}/googletest/include
                # As GoogleTest's own build tells its users (gtest_disable_pthreads).
                INTERFACE_COMPILE_DEFINITIONS GTEST_HAS_PTHREAD=0)
        endforeach()
        set_target_properties(gtest_main PROPERTIES INTERFACE_LINK_LIBRARIES gtest)
    else()
        add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
        # Built for the tests alone: for speed of building, as their own code.
        target_compile_options(gtest PRIVATE $<$<CONFIG:MinSizeRel>:-Og>)
        target_compile_options(gtest_main PRIVATE $<$<CONFIG:MinSizeRel>:-Og>)
    endif()
endif()
