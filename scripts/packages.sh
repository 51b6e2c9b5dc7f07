# Sourced by the build scripts: installs the Debian packages they need, once.

# Installs those of the given packages that are missing (needs root or sudo).
need_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Qt's own texts (buttons, the editor's menu) come from qt6-translations-l10n;
# GNU parallel splits a batch in the command line's tests, whose svg and pdf
# pictures rsvg-convert and pdftoppm (poppler-utils) show; jq compares their
# JSON outputs. A sweep's grid is exact in GMP's fractions (libgmp-dev, found
# through pkgconf).
build_packages=(cmake make g++ pkgconf qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev libeigen3-dev nlohmann-json3-dev libgmp-dev fonts-dejavu-core qt6-translations-l10n help2man librsvg2-bin
                parallel poppler-utils jq)
# The window under a window manager on a virtual X server, measured with xwininfo.
window_test_packages=(qt6-qpa-plugins xvfb openbox x11-utils xdotool)
# The checks of the installed files and of the Debian package (cpack -G DEB).
package_check_packages=(dpkg-dev file lintian desktop-file-utils appstream man-db bash-completion)
