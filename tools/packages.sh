# What the project needs from Debian, and the one installer of it; sourced by
# ./dev and fuzz/run.

# Building, running and testing the editor, the level tool and the package.
editor_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev zlib1g-dev libfontconfig-dev
                 qt6-tools-dev libx11-dev libxdamage-dev xvfb xauth fonts-dejavu-core fonts-liberation2
                 qt6-translations-l10n
                 desktop-file-utils dpkg-dev file lintian groff-base man-db appstream xxd
                 clang-format clang-tidy python3 at-spi2-core python3-pyatspi dbus-x11 git
                 orca xdotool bsdutils openbox x11-utils util-linux)
# The libFuzzer build.
fuzz_packages=(clang libclang-rt-14-dev cmake ninja-build qt6-base-dev)

# Installs those of the named packages that are missing, through sudo when not root.
install_missing() {
    # One query for all of them: one per package took a third of a second.
    local installed=" " missing=()
    installed+=$(dpkg-query -W -f='${Package}:${Status}\n' "$@" 2>/dev/null |
        sed -n 's/:install ok installed$//p' | tr '\n' ' ')
    for p in "$@"; do
        [[ $installed == *" $p "* ]] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
