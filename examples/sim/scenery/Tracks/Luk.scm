// ³uk R=400
// kilometr 0.65
node -1 0 tor_l_0 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 600 103 8.3 0 16.326 0 0 -16.199 0 -2.035 648.835 103.25 11.356 0 0 endtrack
node -1 0 tor_p_0 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 600 103 -8.3 0 17.018 0 0 -16.885 0 -2.122 650.905 103.25 -5.114 0 0 endtrack
include poles/mast1.inc 1 648.623 103.25 13.043 83 0 0 end
include;  poles/mast1.inc 1 651.117 103.25 -6.801 263 0 0 end
include modele/drzewo.inc 654.87 103.25 28.121 0 end
// kilometr 0.70
node -1 0 tor_l_1 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 648.835 103.25 11.356 0 16.199 0 2.035 -15.819 0 -4.039 696.908 103.5 20.477 0 0 endtrack
node -1 0 tor_p_1 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 650.905 103.25 -5.114 0 16.885 0 2.122 -16.489 0 -4.21 701.015 103.5 4.393 0 0 endtrack
include poles/mast1.inc 1 696.488 103.5 22.124 76 0 0 end
include;  poles/mast1.inc 1 701.436 103.5 2.746 256 0 0 end
// kilometr 0.75
node -1 0 tor_l_2 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 696.908 103.5 20.477 0 15.819 0 4.039 -15.192 0 -5.98 743.469 103.75 35.52 0 0 endtrack
node -1 0 tor_p_2 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 701.015 103.5 4.393 0 16.489 0 4.21 -15.835 0 -6.233 749.549 103.75 20.074 0 0 endtrack
include poles/mast1.inc 1 742.846 103.75 37.102 69 0 0 end
include;  poles/mast1.inc 1 750.172 103.75 18.492 249 0 0 end
// kilometr 0.80
node -1 0 tor_l_3 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 743.469 103.75 35.52 0 15.192 0 5.98 -14.328 0 -7.827 787.791 104 56.251 0 0 endtrack
node -1 0 tor_p_3 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 749.549 103.75 20.074 0 15.835 0 6.233 -14.935 0 -8.159 795.749 104 41.683 0 0 endtrack
include poles/mast1.inc 1 786.976 104 57.743 61 0 0 end
include;  poles/mast1.inc 1 796.564 104 40.191 241 0 0 end
// kilometr 0.85
node -1 0 tor_l_4 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 787.791 104 56.251 0 14.328 0 7.827 -13.24 0 -9.552 829.183 104.25 82.346 0 0 endtrack
node -1 0 tor_p_4 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 795.749 104 41.683 0 14.935 0 8.159 -13.801 0 -9.957 838.895 104.25 68.884 0 0 endtrack
include poles/mast1.inc 1 828.188 104.25 83.724 54 0 0 end
include;  poles/mast1.inc 1 839.89 104.25 67.505 234 0 0 end
include modele/drzewo.inc 839.039 104.25 100.615 0 end
// kilometr 0.90
node -1 0 tor_l_5 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 829.183 104.25 82.346 0 13.24 0 9.552 -11.946 0 -11.129 866.998 104.5 113.397 0 0 endtrack
node -1 0 tor_p_5 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 838.895 104.25 68.884 0 13.801 0 9.957 -12.452 0 -11.6 878.313 104.5 101.251 0 0 endtrack
include poles/mast1.inc 1 865.839 104.5 114.641 47 0 0 end
include;  poles/mast1.inc 1 879.472 104.5 100.008 227 0 0 end
// kilometr 0.95
node -1 0 tor_l_6 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 866.998 104.5 113.397 0 11.946 0 11.129 -10.465 0 -12.531 900.647 104.75 148.922 0 0 endtrack
node -1 0 tor_p_6 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 878.313 104.5 101.251 0 12.452 0 11.6 -10.909 0 -13.062 913.388 104.75 138.281 0 0 endtrack
include poles/mast1.inc 1 899.342 104.75 150.011 40 0 0 end
include;  poles/mast1.inc 1 914.693 104.75 137.191 220 0 0 end
// kilometr 1.00
node -1 0 tor_l_7 track normal 48.962 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 900.647 104.75 148.922 0 10.465 0 12.531 -8.821 0 -13.738 929.604 105 188.364 0 0 endtrack
node -1 0 tor_p_7 track normal 51.038 1.435 0.25 20 20 0 flat vis szyny 4 podsypka 0.2 0.5 1.1 913.388 104.75 138.281 0 10.909 0 13.062 -9.195 0 -14.32 943.573 105 179.395 0 0 endtrack
include poles/mast1.inc 1 928.174 105 189.282 33 0 0 end
include;  poles/mast1.inc 1 945.003 105 178.476 213 0 0 end
