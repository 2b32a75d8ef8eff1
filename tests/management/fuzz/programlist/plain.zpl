Programs/sniper.zrb
