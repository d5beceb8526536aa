# The frame periods of the game loop, written by FramePacingBench: the periods frame by frame,
# their distribution around frame_time, and their cumulative distribution. Set data_dir and
# plot_dir with -e.
windowed_idle = data_dir.'/pacing-windowed-idle.txt'
windowed_full = data_dir.'/pacing-windowed-full.txt'
windowed_still = data_dir.'/pacing-windowed-still.txt'
headless = data_dir.'/pacing-headless.txt'
deadline = data_dir.'/pacing-deadline.txt'
frame_time = 33
full_title = 'windowed (Xvfb), full screen changing in every frame'
still_title = 'windowed (Xvfb), the same full screen in every frame'
idle_title = 'windowed (Xvfb), nothing drawn'
headless_title = 'headless, idle'
deadline_title = 'baseline: plain loop sleeping until each deadline'

set terminal pngcairo size 900,500 font 'DejaVu Sans,10'
set grid
set key top right

set output plot_dir.'/pacing-periods.png'
set title 'Game loop frame periods, frame by frame (frame\_time 33 ms)'
set xlabel 'frame'
set ylabel 'period (ms, logarithmic)'
set logscale y
plot windowed_full using 0:1 with lines lw 1.5 title full_title, \
     windowed_still using 0:1 with lines lw 1.5 title still_title, \
     windowed_idle using 0:1 with lines lw 1.5 title idle_title, \
     headless using 0:1 with lines lw 1.5 title headless_title, \
     deadline using 0:1 with lines lw 1.5 title deadline_title, \
     frame_time with lines dt 2 lc rgb 'black' title 'frame\_time'
unset logscale y

set output plot_dir.'/pacing-histogram.png'
set title 'Frame periods within 5 ms of frame\_time (bins of 0.1 ms; longer periods not shown)'
set xlabel 'period (ms)'
set ylabel 'frames'
set xrange [frame_time - 5 : frame_time + 5]
set style fill transparent solid 0.5 border
bin(x) = 0.1 * floor(x / 0.1 + 0.5)
set boxwidth 0.1
plot windowed_full using (bin($1)):(1) smooth frequency with boxes title full_title, \
     windowed_still using (bin($1)):(1) smooth frequency with boxes title still_title, \
     windowed_idle using (bin($1)):(1) smooth frequency with boxes title idle_title, \
     headless using (bin($1)):(1) smooth frequency with boxes title headless_title, \
     deadline using (bin($1)):(1) smooth frequency with boxes title deadline_title
unset xrange

set output plot_dir.'/pacing-cdf.png'
set title 'Cumulative distribution of the frame periods'
set xlabel 'period (ms, logarithmic)'
set ylabel 'fraction of frames'
set key bottom right
set logscale x
set xrange [20 : *]
set yrange [0 : 1]
plot windowed_full using 1:(1.0 / 300) smooth cumulative lw 2 title full_title, \
     windowed_still using 1:(1.0 / 300) smooth cumulative lw 2 title still_title, \
     windowed_idle using 1:(1.0 / 300) smooth cumulative lw 2 title idle_title, \
     headless using 1:(1.0 / 300) smooth cumulative lw 2 title headless_title, \
     deadline using 1:(1.0 / 300) smooth cumulative lw 2 title deadline_title
