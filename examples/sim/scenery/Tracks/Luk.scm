// ³uk R=400
// kilometr 0.65
node -1 0 tor_l_0 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 600 102 7.767 0 16.348 0 0 -16.221 0 -2.038 648.902 102.25 10.827 0 0 endtrack
node -1 0 tor_p_0 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 600 102 -7.767 0 16.996 0 0 -16.863 0 -2.119 650.838 102.25 -4.585 0 0 endtrack
include poles/mast1.inc 1 648.623 103.25 13.043 83 0 0 end
include;  poles/mast1.inc 1 651.117 103.25 -6.801 263 0 0 end
include modele/drzewo.inc 654.87 103.25 28.121 0 end
// kilometr 0.70
node -1 0 tor_l_1 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 648.902 102.25 10.827 0 16.221 0 2.038 -15.84 0 -4.045 697.04 102.5 19.96 0 0 endtrack
node -1 0 tor_p_1 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 650.838 102.25 -4.585 0 16.863 0 2.119 -16.467 0 -4.205 700.883 102.5 4.91 0 0 endtrack
include poles/mast1.inc 1 696.488 103.5 22.124 76 0 0 end
include;  poles/mast1.inc 1 701.436 103.5 2.746 256 0 0 end
// kilometr 0.75
node -1 0 tor_l_2 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 697.04 102.5 19.96 0 15.84 0 4.045 -15.212 0 -5.988 743.664 102.75 35.024 0 0 endtrack
node -1 0 tor_p_2 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 700.883 102.5 4.91 0 16.467 0 4.205 -15.815 0 -6.225 749.354 102.75 20.57 0 0 endtrack
include poles/mast1.inc 1 742.846 103.75 37.102 69 0 0 end
include;  poles/mast1.inc 1 750.172 103.75 18.492 249 0 0 end
// kilometr 0.80
node -1 0 tor_l_3 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 743.664 102.75 35.024 0 15.212 0 5.988 -14.347 0 -7.838 788.047 103 55.783 0 0 endtrack
node -1 0 tor_p_3 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 749.354 102.75 20.57 0 15.815 0 6.225 -14.915 0 -8.148 795.494 103 42.151 0 0 endtrack
include poles/mast1.inc 1 786.976 104 57.743 61 0 0 end
include;  poles/mast1.inc 1 796.564 104 40.191 241 0 0 end
// kilometr 0.85
node -1 0 tor_l_4 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 788.047 103 55.783 0 14.347 0 7.838 -13.258 0 -9.565 829.495 103.25 81.913 0 0 endtrack
node -1 0 tor_p_4 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 795.494 103 42.151 0 14.915 0 8.148 -13.783 0 -9.944 838.583 103.25 69.316 0 0 endtrack
include poles/mast1.inc 1 828.188 104.25 83.724 54 0 0 end
include;  poles/mast1.inc 1 839.89 104.25 67.505 234 0 0 end
include modele/drzewo.inc 839.039 104.25 100.615 0 end
// kilometr 0.90
node -1 0 tor_l_5 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 829.495 103.25 81.913 0 13.258 0 9.565 -11.962 0 -11.144 867.361 103.5 113.007 0 0 endtrack
node -1 0 tor_p_5 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 838.583 103.25 69.316 0 13.783 0 9.944 -12.436 0 -11.585 877.95 103.5 101.642 0 0 endtrack
include poles/mast1.inc 1 865.839 104.5 114.641 47 0 0 end
include;  poles/mast1.inc 1 879.472 104.5 100.008 227 0 0 end
// kilometr 0.95
node -1 0 tor_l_6 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 867.361 103.5 113.007 0 11.962 0 11.144 -10.479 0 -12.548 901.056 103.75 148.58 0 0 endtrack
node -1 0 tor_p_6 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 877.95 103.5 101.642 0 12.436 0 11.585 -10.894 0 -13.045 912.979 103.75 138.623 0 0 endtrack
include poles/mast1.inc 1 899.342 104.75 150.011 40 0 0 end
include;  poles/mast1.inc 1 914.693 104.75 137.191 220 0 0 end
// kilometr 1.00
node -1 0 tor_l_7 track normal 49.029 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 901.056 103.75 148.58 0 10.479 0 12.548 -8.833 0 -13.757 930.053 104 188.075 0 0 endtrack
node -1 0 tor_p_7 track normal 50.971 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 912.979 103.75 138.623 0 10.894 0 13.045 -9.183 0 -14.301 943.124 104 179.683 0 0 endtrack
include poles/mast1.inc 1 928.174 105 189.282 33 0 0 end
include;  poles/mast1.inc 1 945.003 105 178.476 213 0 0 end
