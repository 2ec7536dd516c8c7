// łuk R=400
// kilometr 0.65
node -1 0 tor_0 track normal 50 1.435 0.2 0.2 2 649.87 102.25 3.121 0 end
include poles/mast1.inc 1 648.623 103.25 13.043 83 0 0 end
include;  poles/mast1.inc 1 651.117 103.25 -6.801 263 0 0 end
include modele/drzewo.inc 654.87 103.25 28.121 0 end
// kilometr 0.70
node -1 0 tor_1 track normal 50 1.435 0.2 0.2 2 698.962 102.5 12.435 0 end
include poles/mast1.inc 1 696.488 103.5 22.124 76 0 0 end
include;  poles/mast1.inc 1 701.436 103.5 2.746 256 0 0 end
// kilometr 0.75
node -1 0 tor_2 track normal 50 1.435 0.2 0.2 2 746.509 102.75 27.797 0 end
include poles/mast1.inc 1 742.846 103.75 37.102 69 0 0 end
include;  poles/mast1.inc 1 750.172 103.75 18.492 249 0 0 end
// kilometr 0.80
node -1 0 tor_3 track normal 50 1.435 0.2 0.2 2 791.77 103 48.967 0 end
include poles/mast1.inc 1 786.976 104 57.743 61 0 0 end
include;  poles/mast1.inc 1 796.564 104 40.191 241 0 0 end
// kilometr 0.85
node -1 0 tor_4 track normal 50 1.435 0.2 0.2 2 834.039 103.25 75.615 0 end
include poles/mast1.inc 1 828.188 104.25 83.724 54 0 0 end
include;  poles/mast1.inc 1 839.89 104.25 67.505 234 0 0 end
include modele/drzewo.inc 839.039 104.25 100.615 0 end
// kilometr 0.90
node -1 0 tor_5 track normal 50 1.435 0.2 0.2 2 872.656 103.5 107.324 0 end
include poles/mast1.inc 1 865.839 104.5 114.641 47 0 0 end
include;  poles/mast1.inc 1 879.472 104.5 100.008 227 0 0 end
// kilometr 0.95
node -1 0 tor_6 track normal 50 1.435 0.2 0.2 2 907.017 103.75 143.601 0 end
include poles/mast1.inc 1 899.342 104.75 150.011 40 0 0 end
include;  poles/mast1.inc 1 914.693 104.75 137.191 220 0 0 end
// kilometr 1.00
node -1 0 tor_7 track normal 50 1.435 0.2 0.2 2 936.588 104 183.879 0 end
include poles/mast1.inc 1 928.174 105 189.282 33 0 0 end
include;  poles/mast1.inc 1 945.003 105 178.476 213 0 0 end
