// stacja, cztery tory
include POLES/MAST2.INC 1 968.032 105.4 258.761 33 end
include poles/mast2.inc 1 991.593 105.4 243.633 213 end
include modele/latarnia.inc 979.813 105.4 251.197 0 end
include POLES/MAST2.INC 1 992.346 105.625 296.627 33 end
include poles/mast2.inc 1 1015.907 105.625 281.499 213 end
include modele/latarnia.inc 1004.126 105.625 289.063 0 end
include POLES/MAST2.INC 1 1016.659 105.85 334.493 33 end
include poles/mast2.inc 1 1040.22 105.85 319.365 213 end
include modele/latarnia.inc 1028.44 105.85 326.929 0 end
include POLES/MAST2.INC 1 1040.973 106.075 372.36 33 end
include poles/mast2.inc 1 1064.534 106.075 357.231 213 end
include modele/latarnia.inc 1052.753 106.075 364.795 0 end
include POLES/MAST2.INC 1 1065.286 106.3 410.226 33 end
include poles/mast2.inc 1 1088.848 106.3 395.097 213 end
include modele/latarnia.inc 1077.067 106.3 402.662 0 end
include POLES/MAST2.INC 1 1089.6 106.525 448.092 33 end
include poles/mast2.inc 1 1113.161 106.525 432.963 213 end
include modele/latarnia.inc 1101.381 106.525 440.528 0 end
origin 936.588 0 183.879
// g³owica stacji
node -1 0 zwrotnica_1 track switch 40 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 -6.984 105 4.485 0 0 0 0 0 0 0 14.628 105.2 38.143 0 0 -6.984 105 4.485 0 8.645 0 13.464 -8.645 0 -13.464 12.777 105.2 39.332 0 0 endtrack
node -1 0 luk_s_2 track normal 40 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 6.984 105 -4.485 0 8.645 0 13.464 -8.645 0 -13.464 30.448 105.2 27.986 0 0 endtrack
node -1 0 tor_glowny track normal 290 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 14.628 105.2 38.143 0 0 0 0 0 0 0 171.316 106.65 282.17 0 0 endtrack
node -1 0 tor_1 track normal 290 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 12.777 105.2 39.332 0 0 0 0 0 0 0 169.464 106.65 283.359 0 0 endtrack
node -1 0 tor_2 track normal 290 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 30.448 105.2 27.986 0 0 0 0 0 0 0 187.135 106.65 272.012 0 0 endtrack
endorigin
