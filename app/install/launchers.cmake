# Run by "cmake --install": writes the launchers with the paths of the
# installation, since the prefix may be chosen only now (--prefix). Set
# before it: VEK_LAUNCHERS (this folder), VEK_BINDIR, VEK_VEDOMIR_DIR,
# VEK_APPLICATIONS_DIR (each relative to the prefix, or absolute).
set(destdir "$ENV{DESTDIR}")

function(vek_installed_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# Writes a launcher from its template; `mode` is its permissions.
function(vek_launcher template target mode)
    message(STATUS "Installing: ${target}")
    configure_file("${VEK_LAUNCHERS}/${template}" "${target}" @ONLY)
    file(CHMOD "${target}" PERMISSIONS ${mode})
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

vek_installed_path(VEK_BIN "${VEK_BINDIR}")
vek_installed_path(VEK_EDITION "${VEK_VEDOMIR_DIR}")
vek_installed_path(applications "${VEK_APPLICATIONS_DIR}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
vek_launcher(zorna-vek.desktop.in "${destdir}${applications}/zorna-vek.desktop" "${readable}")
foreach(name vek help uninstall)
    vek_launcher(vedomir-${name}.desktop.in "${destdir}${applications}/vedomir/${name}.desktop"
                 "${readable}")
endforeach()

# The second edition's launcher on the desktop of the user who installs it,
# as an installer puts it there: the desktop folder of the user's folder
# settings, or ~/Desktop, when that folder exists. Not when the files are
# staged for a package (DESTDIR): a package has no user.
if(destdir STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "")
    set(config "$ENV{XDG_CONFIG_HOME}")
    if(config STREQUAL "")
        set(config "$ENV{HOME}/.config")
    endif()
    set(desktop "$ENV{HOME}/Desktop")
    if(EXISTS "${config}/user-dirs.dirs")
        file(STRINGS "${config}/user-dirs.dirs" lines ENCODING UTF-8 REGEX "^XDG_DESKTOP_DIR=")
        foreach(line IN LISTS lines)
            if(line MATCHES "^XDG_DESKTOP_DIR=\"?([^\"]*)\"?$")
                string(REPLACE "$HOME" "$ENV{HOME}" folder "${CMAKE_MATCH_1}")
                if(IS_ABSOLUTE "${folder}")
                    set(desktop "${folder}")
                endif()
            endif()
        endforeach()
    endif()
    if(IS_DIRECTORY "${desktop}")
        # Desktops start only launchers that may be run.
        vek_launcher(vedomir-vek.desktop.in "${desktop}/Ведомир.desktop"
                     "${readable};OWNER_EXECUTE;GROUP_EXECUTE;WORLD_EXECUTE")
    endif()
endif()
