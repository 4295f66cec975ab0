#!/bin/bash
# Writes tools/headless/xorg-dummy.conf: xorg-dummy.conf: modes for every game window/CRT size, each timed at exactly 60 Hz
sizes="320x240 640x480 800x480 800x600 1024x600 1024x768 1280x480 1280x720 1280x768 1280x960 1280x1024 1360x768 1400x1050 1600x480 1600x600 1600x1200 2048x600 2048x768 2048x1536 2560x768 2560x1024 3072x2304 4096x3072"
{
echo '# Headless X server for the game and its tests: Xorg with the dummy video driver.'
echo '# Every mode is timed for exactly 60 Hz so the video-mode extension can switch to it.'
cat <<'H'
Section "ServerFlags"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection

Section "Module"
    Load "glx"
EndSection

Section "Monitor"
    Identifier "HeadlessMonitor"
    HorizSync   5.0 - 1000.0
    VertRefresh 5.0 - 200.0
H
for s in $sizes; do
  w=${s%x*}; h=${s#*x}
  set -- $(cvt $w $h 60 | grep Modeline)
  # The dummy driver refuses dot clocks below 11 MHz: widen the blanking of tiny modes.
  [ $s = 320x240 ] && set -- Modeline '"320x240"' 0 320 336 360 800 240 243 247 250 -hsync +vsync
  [ $4 = 1366 ] && set -- "$1" "$2" "$3" 1360 $(( $5 - 6 )) $(( $6 - 6 )) $7 "${@:8}"
  # fields: Modeline name pclk hd hss hse ht vd vss vse vt flags...
  ht=${7}; vt=${11}
  pclk=$(awk -v a=$ht -v b=$vt 'BEGIN{printf "%.4f", a*b*60/1e6}')
  echo "    Modeline \"$s\" $pclk $4 $5 $6 $7 $8 $9 ${10} ${11} ${12} ${13}"
done
cat <<'H'
EndSection

Section "Device"
    Identifier "HeadlessCard"
    Driver     "dummy"
    VideoRam   262144
    # Highest dot clock in MHz; the largest modes need more than the driver's default.
    DacSpeed   2000
EndSection

Section "Screen"
    Identifier   "HeadlessScreen"
    Device       "HeadlessCard"
    Monitor      "HeadlessMonitor"
    DefaultDepth 24
    SubSection "Display"
        Depth   24
        Virtual 4096 3072
H
echo -n '        Modes  "640x480"'
for s in $sizes; do [ $s = 640x480 ] || echo -n " \"$s\""; done
echo
cat <<'H'
    EndSubSection
EndSection

Section "ServerLayout"
    Identifier "HeadlessLayout"
    Screen     "HeadlessScreen"
EndSection
H
} 
