#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages this project needs that are
# missing, and any further packages named as arguments (the fuzzing and
# sanitizer steps name theirs). Runs as root, or through sudo otherwise.
set -euo pipefail

# The install test checks the desktop files with desktop-file-validate,
# appstreamcli and update-mime-database; the package test needs dpkg-dev and
# file for cpack's dependency search, and lintian checks the package. The
# look test opens the viewer on Xvfb under openbox and reads the screen with
# xwd, driven by xdotool, measured with ImageMagick. giflib reads the GIFs back in the tests,
# zlib deflates the PNGs, FFmpeg's libraries encode the videos (the ffmpeg
# program decodes them in the tests only, pngcheck checks the PNGs, headless
# Chromium plays the videos and draws the SVGs). AGG's headers are a baseline in the drawing benchmark only.
packages=(build-essential cmake qt6-base-dev libxcb1-dev libgif-dev zlib1g-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libgtest-dev libbenchmark-dev libagg-dev fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream shared-mime-info dpkg-dev file lintian
  xvfb openbox xdotool x11-apps x11-utils imagemagick ffmpeg pngcheck chromium "$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
