// the station: line masts on a platform track, one of them turned the wrong way
node -1 0 peron track normal 200 1.435 0.2 0.15 20 0 flat vis rail 4 ballast 0.2 2 0 0 0 -60 0 0 0 0 0 0 0 200 0 -60 0 0 endtrack
include poles/mast2.inc 1 5 0 -62 90 0 0 end
include poles/mast2.inc 1 45 0 -62 90 0 0 end
include poles/mast2.inc 1 85 0 -62 270 0 0 end
include poles/mast2.inc 1 125 0 -62 90 0 0 end
include poles/mast2.inc 1 165 0 -62 90 0 0 end
